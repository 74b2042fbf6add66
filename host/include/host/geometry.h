// Geometry and small numeric helpers of the host.
#pragma once

#include <cmath>

#include "host/platform.h"

class Point2 {
public:
    float x = 0.0f, y = 0.0f;

    constexpr Point2() = default;
    constexpr Point2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Point2(double x_, double y_) : x(static_cast<float>(x_)), y(static_cast<float>(y_)) {}

    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    float Length() const { return std::sqrt(x * x + y * y); }

    constexpr Point2 operator-() const { return {-x, -y}; }
    constexpr Point2 operator+(const Point2& p) const { return {x + p.x, y + p.y}; }
    constexpr Point2 operator-(const Point2& p) const { return {x - p.x, y - p.y}; }
    constexpr Point2 operator*(float f) const { return {x * f, y * f}; }
    constexpr Point2 operator/(float f) const { return {x / f, y / f}; }
    constexpr Point2& operator+=(const Point2& p) { x += p.x; y += p.y; return *this; }
    constexpr Point2& operator-=(const Point2& p) { x -= p.x; y -= p.y; return *this; }
    constexpr Point2& operator*=(float f) { x *= f; y *= f; return *this; }
    constexpr bool operator==(const Point2& p) const = default;
};

constexpr Point2 operator*(float f, const Point2& p) { return p * f; }
constexpr float DotProd(const Point2& a, const Point2& b) { return a.x * b.x + a.y * b.y; }
inline float Length(const Point2& p) { return p.Length(); }

class Point3 {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Point3() = default;
    constexpr Point3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Point3(double x_, double y_, double z_)
        : x(static_cast<float>(x_)), y(static_cast<float>(y_)), z(static_cast<float>(z_)) {}
    constexpr Point3(int x_, int y_, int z_)
        : x(static_cast<float>(x_)), y(static_cast<float>(y_)), z(static_cast<float>(z_)) {}

    static const Point3 Origin;

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }

    constexpr Point3 operator-() const { return {-x, -y, -z}; }
    constexpr Point3 operator+(const Point3& p) const { return {x + p.x, y + p.y, z + p.z}; }
    constexpr Point3 operator-(const Point3& p) const { return {x - p.x, y - p.y, z - p.z}; }
    // Component-wise product, as the host defines it.
    constexpr Point3 operator*(const Point3& p) const { return {x * p.x, y * p.y, z * p.z}; }
    constexpr Point3 operator/(const Point3& p) const { return {x / p.x, y / p.y, z / p.z}; }
    constexpr Point3 operator*(float f) const { return {x * f, y * f, z * f}; }
    constexpr Point3 operator/(float f) const { return {x / f, y / f, z / f}; }
    constexpr Point3& operator+=(const Point3& p) { x += p.x; y += p.y; z += p.z; return *this; }
    constexpr Point3& operator-=(const Point3& p) { x -= p.x; y -= p.y; z -= p.z; return *this; }
    constexpr Point3& operator*=(const Point3& p) { x *= p.x; y *= p.y; z *= p.z; return *this; }
    constexpr Point3& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
    constexpr Point3& operator/=(float f) { x /= f; y /= f; z /= f; return *this; }
    constexpr bool operator==(const Point3& p) const = default;
};

inline constexpr Point3 Point3::Origin{0.0f, 0.0f, 0.0f};

constexpr Point3 operator*(float f, const Point3& p) { return p * f; }
constexpr float DotProd(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Point3 CrossProd(const Point3& a, const Point3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Point3& p) { return p.Length(); }
// A zero vector stays zero rather than becoming not-a-number.
inline Point3 Normalize(const Point3& p) {
    const float len = p.Length();
    return len == 0.0f ? p : p / len;
}
inline Point3 FNormalize(const Point3& p) { return Normalize(p); }

// An integer point, such as a pixel position.
class IPoint2 {
public:
    int x = 0, y = 0;

    constexpr IPoint2() = default;
    constexpr IPoint2(int x_, int y_) : x(x_), y(y_) {}
    constexpr IPoint2 operator+(const IPoint2& p) const { return {x + p.x, y + p.y}; }
    constexpr IPoint2 operator-(const IPoint2& p) const { return {x - p.x, y - p.y}; }
    constexpr bool operator==(const IPoint2& p) const = default;
};

// An axis-aligned box. It starts empty (pmin above pmax); adding points grows it.
class Box3 {
public:
    Point3 pmin{kEmptyMin, kEmptyMin, kEmptyMin};
    Point3 pmax{-kEmptyMin, -kEmptyMin, -kEmptyMin};

    constexpr Box3() = default;
    constexpr Box3(const Point3& lo, const Point3& hi) : pmin(lo), pmax(hi) {}

    constexpr void Init() { *this = Box3(); }
    constexpr bool IsEmpty() const { return pmin.x > pmax.x || pmin.y > pmax.y || pmin.z > pmax.z; }
    constexpr Point3 Center() const { return (pmin + pmax) * 0.5f; }
    constexpr Point3 Width() const { return pmax - pmin; }
    constexpr Box3& operator+=(const Point3& p) {
        pmin = {p.x < pmin.x ? p.x : pmin.x, p.y < pmin.y ? p.y : pmin.y, p.z < pmin.z ? p.z : pmin.z};
        pmax = {p.x > pmax.x ? p.x : pmax.x, p.y > pmax.y ? p.y : pmax.y, p.z > pmax.z ? p.z : pmax.z};
        return *this;
    }
    constexpr bool operator==(const Box3& b) const = default;

private:
    static constexpr float kEmptyMin = 1.0e30f;
};

// A 4x3 transform for row vectors: a point p maps to p * M = p.x*row0 + p.y*row1 + p.z*row2 + row3,
// so the fourth row is the translation. The incremental operations (Translate, RotateX/Y/Z,
// Scale) multiply on the right, M = M * Op: the new step happens after what M already does.
// Rotations are right-handed; RotateX(a) multiplies by the matrix with rows (1, 0, 0),
// (0, cos a, sin a), (0, -sin a, cos a), RotateY and RotateZ likewise.
class Matrix3 {
public:
    // Identity, so that a matrix is never read uninitialised.
    constexpr Matrix3() : rows{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}} {}
    constexpr Matrix3(const Point3& r0, const Point3& r1, const Point3& r2, const Point3& r3)
        : rows{r0, r1, r2, r3} {}

    void IdentityMatrix() { *this = Matrix3(); }
    void Zero() { rows[0] = rows[1] = rows[2] = rows[3] = Point3::Origin; }

    constexpr const Point3& GetRow(int i) const { return rows[i]; }
    void SetRow(int i, const Point3& p) { rows[i] = p; }
    constexpr const Point3& GetTrans() const { return rows[3]; }
    void SetTrans(const Point3& p) { rows[3] = p; }
    constexpr Point3& operator[](int i) { return rows[i]; }
    constexpr const Point3& operator[](int i) const { return rows[i]; }

    void Translate(const Point3& p) { rows[3] += p; }
    void RotateX(float angle);
    void RotateY(float angle);
    void RotateZ(float angle);
    // Scales the three columns of the first three rows; the translation row too only when asked.
    void Scale(const Point3& s, BOOL trans = FALSE);
    // A singular matrix (determinant exactly 0) has no inverse; it becomes the zero matrix, which
    // maps everything to the origin instead of spreading infinities and not-a-numbers.
    void Invert();

    Matrix3 operator*(const Matrix3& b) const;
    Matrix3& operator*=(const Matrix3& b) { return *this = *this * b; }
    bool operator==(const Matrix3& b) const = default;

private:
    Point3 rows[4];
};

// The point transform, translation included; both operand orders mean the row-vector product.
constexpr Point3 operator*(const Point3& p, const Matrix3& m) {
    return m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
}
constexpr Point3 operator*(const Matrix3& m, const Point3& p) { return p * m; }
// The direction transform: no translation.
constexpr Point3 VectorTransform(const Matrix3& m, const Point3& v) {
    return m[0] * v.x + m[1] * v.y + m[2] * v.z;
}
inline Matrix3 Inverse(const Matrix3& m) {
    Matrix3 r = m;
    r.Invert();
    return r;
}

// The host's ramp: 0 below a, 1 above b, linear in between.
inline float threshold(float x, float a, float b) {
    if (x < a) return 0.0f;
    if (x > b) return 1.0f;
    return (x - a) / (b - a);
}
