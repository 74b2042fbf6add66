/*
 * Checks the host's matrix, point and box math, partly against a second model in double and partly
 * against results worked out by hand. The model functions return plain 4x4 arrays, Mul composes
 * them in the order of the incremental calls on a Matrix3, and ExpectNear compares the outcomes.
 * Points are rows, so a translation sits in the fourth row and the left factor of a product acts
 * first. The tests share no state, so their order does not matter.
 */
#include "host/geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// An independent model of the row-vector convention: 4x4 homogeneous matrices in double, with
// the elementary steps written out from their definitions and composed by plain products.
using M4 = std::array<std::array<double, 4>, 4>;

M4 Identity4() {
    M4 m{};
    for (int i = 0; i < 4; ++i) m[i][i] = 1.0;
    return m;
}

// Multiplies rows of a by columns of b. For a row point p, p * (a * b) equals (p * a) * b, so a
// takes effect before b.
M4 Mul(const M4& a, const M4& b) {
    M4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
}

M4 Translation(double x, double y, double z) {
    M4 m = Identity4();
    // A point is (x, y, z, 1) in this model, and its 1 picks up the fourth row. The origin
    // therefore lands on exactly these three numbers.
    m[3] = {x, y, z, 1.0};
    return m;
}

M4 RotX(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return M4{{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}

M4 RotY(double a) {
    const double c = std::cos(a), s = std::sin(a);
    // The minus sign is in the first row, unlike in RotX and RotZ. At a quarter turn the third row
    // becomes (1, 0, 0, 0), so z goes to x, while x goes to -z.
    return M4{{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

M4 RotZ(double a) {
    const double c = std::cos(a), s = std::sin(a);
    return M4{{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

M4 Scaling(double x, double y, double z) {
    M4 m = Identity4();
    m[0][0] = x, m[1][1] = y, m[2][2] = z;
    return m;
}

void ExpectNear(const Matrix3& got, const M4& want, double tol = 1e-5) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(got.GetRow(i)[j], want[i][j], tol) << "row " << i << " col " << j;
        // Matrix3 has no fourth column to compare, so the model's must be 0, 0, 0, 1. Otherwise
        // the check of three columns would miss a difference.
        EXPECT_DOUBLE_EQ(want[i][3], i == 3 ? 1.0 : 0.0) << "model is not affine";
    }
}

void ExpectNear(const Point3& got, const Point3& want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Pairs one call on a Matrix3 with the matrix it should multiply by. Both sides must be given the
// same numbers, since nothing derives one from the other.
struct Step {
    std::function<void(Matrix3&)> apply;
    M4 model;
};

TEST(Matrix3, IncrementalOperationsMultiplyOnTheRight) {
    const std::vector<std::vector<Step>> sequences = {
        {{[](Matrix3& m) { m.Translate({1.0f, 2.0f, 3.0f}); }, Translation(1, 2, 3)},
         {[](Matrix3& m) { m.RotateX(0.3f); }, RotX(0.3)}},
        {{[](Matrix3& m) { m.RotateY(-1.1f); }, RotY(-1.1)},
         {[](Matrix3& m) { m.Translate({-4.0f, 0.5f, 2.0f}); }, Translation(-4, 0.5, 2)}},
        // The coordinate helper's order: translate, rotate about x, y, z, then scale.
        {{[](Matrix3& m) { m.Translate({0.25f, -1.5f, 7.0f}); }, Translation(0.25, -1.5, 7)},
         {[](Matrix3& m) { m.RotateX(0.7f); }, RotX(0.7)},
         {[](Matrix3& m) { m.RotateY(1.9f); }, RotY(1.9)},
         {[](Matrix3& m) { m.RotateZ(-2.4f); }, RotZ(-2.4)},
         {[](Matrix3& m) { m.Scale({0.5f, 2.0f, 4.0f}, TRUE); }, Scaling(0.5, 2, 4)}},
        {{[](Matrix3& m) { m.RotateZ(0.9f); }, RotZ(0.9)},
         {[](Matrix3& m) { m.Scale({3.0f, 1.0f, 0.2f}, TRUE); }, Scaling(3, 1, 0.2)},
         {[](Matrix3& m) { m.RotateX(-0.4f); }, RotX(-0.4)}},
    };
    for (std::size_t n = 0; n < sequences.size(); ++n) {
        SCOPED_TRACE(n);
        // Relies on the default constructor giving the identity, to match the model's start.
        Matrix3 m;
        M4 model = Identity4();
        for (const Step& step : sequences[n]) {
            step.apply(m);
            // The new step goes on the right, so it also acts on the translation row. After
            // Translate(1, 2, 3), RotateX turns that row too; a product on the left would leave it
            // at (1, 2, 3).
            model = Mul(model, step.model);
        }
        ExpectNear(m, model);
    }
}

TEST(Matrix3, ScaleWithoutTranslationLeavesTheFourthRow) {
    Matrix3 m;
    m.Translate({1.0f, 2.0f, 3.0f});
    m.RotateZ(0.5f);
    const Point3 trans = m.GetTrans();
    // Copied before the scale, so both matrices start from the same state and differ only in the
    // flag.
    Matrix3 model = m;
    m.Scale({2.0f, 3.0f, 4.0f}, FALSE);
    EXPECT_EQ(m.GetTrans(), trans);
    // The linear part is still scaled as the full product would scale it.
    model.Scale({2.0f, 3.0f, 4.0f}, TRUE);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.GetRow(i), model.GetRow(i));
    EXPECT_EQ(model.GetTrans(), (Point3{trans.x * 2.0f, trans.y * 3.0f, trans.z * 4.0f}));
}

TEST(Matrix3, RotationsAreRightHanded) {
    const float quarter = 1.5707964f;
    struct Case {
        void (Matrix3::*rotate)(float);
        Point3 from, to;
    };
    // A quarter turn about each axis carries the next axis onto the one after it.
    const Case cases[] = {
        {&Matrix3::RotateX, {0, 1, 0}, {0, 0, 1}},
        {&Matrix3::RotateY, {0, 0, 1}, {1, 0, 0}},
        {&Matrix3::RotateZ, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Matrix3 m;
        (m.*c.rotate)(quarter);
        ExpectNear(c.from * m, c.to);
    }
}

TEST(Matrix3, PointsTakeTheTranslationVectorsDoNot) {
    Matrix3 m;
    m.RotateZ(1.5707964f);
    m.Translate({10.0f, 20.0f, 30.0f});
    // The turn comes first and gives (0, 1, 0), then the move gives (10, 21, 30). Both operand
    // orders mean the same transform, while VectorTransform leaves out the fourth row.
    ExpectNear(Point3(1.0f, 0.0f, 0.0f) * m, {10.0f, 21.0f, 30.0f});
    ExpectNear(m * Point3(1.0f, 0.0f, 0.0f), {10.0f, 21.0f, 30.0f});
    ExpectNear(VectorTransform(m, {1.0f, 0.0f, 0.0f}), {0.0f, 1.0f, 0.0f});
}

TEST(Matrix3, InverseUndoesTheTransform) {
    std::vector<Matrix3> cases(3);
    cases[0].Translate({3.0f, -2.0f, 5.0f});
    cases[1].Translate({1.0f, 2.0f, 3.0f});
    cases[1].RotateX(0.4f);
    cases[1].RotateY(-1.3f);
    cases[1].RotateZ(2.2f);
    cases[2].RotateY(0.8f);
    // Unequal factors make the transpose of the linear part differ from its inverse, so an inverse
    // that only handles rotations fails here.
    cases[2].Scale({0.5f, 4.0f, 2.0f}, TRUE);
    cases[2].Translate({-7.0f, 0.0f, 1.0f});
    const Point3 p{0.3f, -4.0f, 2.5f};
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE(n);
        const Matrix3 inv = Inverse(cases[n]);
        ExpectNear(p * cases[n] * inv, p, 1e-4f);
        ExpectNear(p * inv * cases[n], p, 1e-4f);
        Matrix3 inPlace = cases[n];
        inPlace.Invert();
        EXPECT_EQ(inPlace, inv);
    }
}

TEST(Matrix3, SingularMatrixInvertsToZeroNotToInfinities) {
    Matrix3 m;
    // The zero factor flattens y and makes the determinant 0, so dividing by it would give
    // infinities. The translation row is expected to become zero as well.
    m.Scale({1.0f, 0.0f, 1.0f}, TRUE);
    m.Translate({1.0f, 2.0f, 3.0f});
    m.Invert();
    Matrix3 zero;
    zero.Zero();
    EXPECT_EQ(m, zero);
}

TEST(Matrix3, ProductAppliesTheLeftOperandFirst) {
    Matrix3 a, b;
    a.Translate({1.0f, 0.0f, 0.0f});
    b.RotateZ(1.5707964f);
    // Move to (2, 0, 0), then turn a quarter about z.
    ExpectNear(Point3(1.0f, 0.0f, 0.0f) * (a * b), {0.0f, 2.0f, 0.0f});
}

TEST(Point3, VectorHelpers) {
    EXPECT_EQ(CrossProd(Point3(1, 0, 0), Point3(0, 1, 0)), Point3(0, 0, 1));
    // 4 - 10 + 18 is 12, and below, 9 + 16 + 144 is 169, the square of 13.
    EXPECT_FLOAT_EQ(DotProd(Point3(1, 2, 3), Point3(4, -5, 6)), 12.0f);
    EXPECT_FLOAT_EQ(Length(Point3(3, 4, 12)), 13.0f);
    ExpectNear(Normalize(Point3(0, 3, 4)), {0.0f, 0.6f, 0.8f});
    // A zero vector has no direction; it must not turn into not-a-numbers.
    EXPECT_EQ(Normalize(Point3::Origin), Point3::Origin);
    EXPECT_EQ(FNormalize(Point3::Origin), Point3::Origin);
}

TEST(Box3, GrowsFromEmpty) {
    Box3 box;
    EXPECT_TRUE(box.IsEmpty());
    // The first point sets both corners. The box then has no extent but is not empty, so emptiness
    // cannot be judged by a zero width; z stays at width 0 to the end.
    box += Point3(1, -2, 3);
    EXPECT_FALSE(box.IsEmpty());
    box += Point3(-1, 4, 3);
    EXPECT_EQ(box.pmin, Point3(-1, -2, 3));
    EXPECT_EQ(box.pmax, Point3(1, 4, 3));
    EXPECT_EQ(box.Center(), Point3(0, 1, 3));
    EXPECT_EQ(box.Width(), Point3(2, 6, 0));
}

}  // namespace
