#include "host/geometry.h"

#include <cmath>

namespace {

// Right-multiplies the three linear columns c0, c1 of every row by a plane rotation: with the
// row-vector convention the rotation's matrix acts on the columns of the rows it follows.
void RotateColumns(Matrix3& m, int c0, int c1, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < 4; ++i) {
        Point3& row = m[i];
        const float a = row[c0], b = row[c1];
        row[c0] = a * c - b * s;
        row[c1] = a * s + b * c;
    }
}

}  // namespace

// RotateX multiplies by rows (1, 0, 0), (0, c, s), (0, -s, c): new y = y c - z s, new z = y s + z c.
void Matrix3::RotateX(float angle) { RotateColumns(*this, 1, 2, angle); }
// RotateY multiplies by rows (c, 0, -s), (0, 1, 0), (s, 0, c): new x = x c + z s, new z = -x s + z c.
void Matrix3::RotateY(float angle) { RotateColumns(*this, 2, 0, angle); }
// RotateZ multiplies by rows (c, s, 0), (-s, c, 0), (0, 0, 1): new x = x c - y s, new y = x s + y c.
void Matrix3::RotateZ(float angle) { RotateColumns(*this, 0, 1, angle); }

void Matrix3::Scale(const Point3& s, BOOL trans) {
    const int last = trans ? 4 : 3;
    for (int i = 0; i < last; ++i) rows[i] *= s;
}

Matrix3 Matrix3::operator*(const Matrix3& b) const {
    Matrix3 r;
    for (int i = 0; i < 3; ++i) r.rows[i] = VectorTransform(b, rows[i]);
    r.rows[3] = rows[3] * b;
    return r;
}

void Matrix3::Invert() {
    const Point3 &a = rows[0], &b = rows[1], &c = rows[2];
    // The inverse of the linear part is the transposed cofactor matrix over the determinant; for
    // row vectors its rows are the cross products of the columns' complements.
    const Point3 c0 = CrossProd(b, c), c1 = CrossProd(c, a), c2 = CrossProd(a, b);
    const float det = DotProd(a, c0);
    if (det == 0.0f) {
        Zero();
        return;
    }
    const float k = 1.0f / det;
    const Matrix3 inv({c0.x * k, c1.x * k, c2.x * k}, {c0.y * k, c1.y * k, c2.y * k},
                      {c0.z * k, c1.z * k, c2.z * k}, Point3::Origin);
    const Point3 t = -VectorTransform(inv, rows[3]);
    *this = inv;
    rows[3] = t;
}
