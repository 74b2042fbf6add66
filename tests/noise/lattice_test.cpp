/*
 * Checks the lattice noises against a second, scalar version of the same formulas, bit for bit,
 * over random points and chosen awkward ones. A table pairs each noise with its reference, and the
 * tests for matching, continuity and coordinates beyond the int range all loop over it. The
 * remaining tests fix properties and hand-computed values: zeros at lattice points, the period of
 * 256 cells, the corner cut-offs, the rank table of the 4D simplex, the smoothing curves and the
 * rounding helpers.
 */
#include "noise/lattice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "noise/tables.h"

namespace {

using namespace ostrel;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The noise formulas written out corner by corner, with plain branches and scalar arithmetic,
// to check the lane-parallel implementation bit for bit. They hold only where every floor
// argument is below 2^31 in magnitude; outOfRange records when one was not.
namespace reference {

// Set but not cleared by Floor, so a caller resets it before each evaluation and discards the
// result if it is set afterwards.
bool outOfRange = false;

// at() throws on an index past the end. With hashes up to 255 the largest index is 256 + 255 =
// 511, a corner index plus a hash.
int P(int i) { return PermTable.at(static_cast<std::size_t>(i)); }
// Truncates and then steps down for every negative number, whole ones too: -2.5 gives -3 and so
// does -2. The local coordinate of -2 is then 1 in the cell below instead of 0 in its own, and
// both describe the same lattice point. The negated comparison also catches NaN, whose conversion
// to int would be undefined.
int Floor(float v) {
    if (!(std::abs(v) < 2147483648.0f)) {
        outOfRange = true;
        return 0;
    }
    return static_cast<int>(v) - (v >= 0.0f ? 0 : 1);
}

// The low three bits choose a slope from 1 to 8 and the next bit its sign: hash 151 gives +8x, 160
// gives +x.
float Grad1(int h, float x) {
    const float g = static_cast<float>(1 + (h & 7)) * x;
    return (h & 8) ? -g : g;
}
// Eight directions, each with one axis weighted twice. Hash 5 swaps the axes and negates the first
// term: 2x - y.
float Grad2(int h, float x, float y) {
    h &= 7;
    const float u = h < 4 ? x : y, v = h < 4 ? y : x;
    return ((h & 1) ? -u : u) + ((h & 2) ? -2.0f * v : 2.0f * v);
}
float Grad3(int h, float x, float y, float z) {
    h &= 15;
    const float u = h < 8 ? x : y;
    // Sixteen hashes share twelve sums of two signed axes, so 12 to 15 repeat earlier ones; 12 and
    // 14 take x for that. Hash 12 gives y + x, as hash 0 does.
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}
float Grad4(int h, float x, float y, float z, float w) {
    h &= 31;
    // Leaves out one axis per group of eight hashes: w below 8, z up to 15, y up to 23, x from 24
    // on.
    const float u = h < 24 ? x : y, v = h < 16 ? y : z, t = h < 8 ? z : w;
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v) + ((h & 4) ? -t : t);
}
// 6t⁵ - 15t⁴ + 10t³. The bracketing is part of the reference: regrouping gives the same curve but
// may change the last bits, and the comparison is by bits. The same holds for the order of the
// sums below.
float Fade(float t) { return ((6.0f * t - 15.0f) * t + 10.0f) * t * (t * t); }
float Lerp(float t, float a, float b) { return a + t * (b - a); }

// The published three-dimensional form, with its named intermediate hashes.
float Perlin3D(float x, float y, float z) {
    int X = Floor(x), Y = Floor(y), Z = Floor(z);
    x -= static_cast<float>(X);
    y -= static_cast<float>(Y);
    z -= static_cast<float>(Z);
    // Wraps the cells only after the fractions are taken, as those need the true cell numbers. The
    // mask handles negative cells too: -3 becomes 253.
    X &= 255, Y &= 255, Z &= 255;
    const float u = Fade(x), v = Fade(y), w = Fade(z);
    // A and B hash the two x neighbours with Y, the second letter adds the y neighbour and Z, and
    // the + 1 in the last lookup picks the z neighbour.
    const int A = P(X) + Y, AA = P(A) + Z, AB = P(A + 1) + Z;
    const int B = P(X + 1) + Y, BA = P(B) + Z, BB = P(B + 1) + Z;
    return Lerp(w,
                Lerp(v, Lerp(u, Grad3(P(AA), x, y, z), Grad3(P(BA), x - 1, y, z)),
                     Lerp(u, Grad3(P(AB), x, y - 1, z), Grad3(P(BB), x - 1, y - 1, z))),
                Lerp(v, Lerp(u, Grad3(P(AA + 1), x, y, z - 1), Grad3(P(BA + 1), x - 1, y, z - 1)),
                     Lerp(u, Grad3(P(AB + 1), x, y - 1, z - 1), Grad3(P(BB + 1), x - 1, y - 1, z - 1)))) *
           0.936f;
}

float Perlin2D(float x, float y) {
    int X = Floor(x), Y = Floor(y);
    x -= static_cast<float>(X);
    y -= static_cast<float>(Y);
    X &= 255, Y &= 255;
    // g is the contribution of the corner a, b steps from the cell's origin: its hash chain picks
    // the gradient, which is applied to the offset from that corner.
    const auto g = [&](int a, int b) { return Grad2(P(P(X + a) + Y + b), x - a, y - b); };
    return Lerp(Fade(y), Lerp(Fade(x), g(0, 0), g(1, 0)), Lerp(Fade(x), g(0, 1), g(1, 1))) * 0.507f;
}

float Perlin4D(float x, float y, float z, float w) {
    int X = Floor(x), Y = Floor(y), Z = Floor(z), W = Floor(w);
    x -= static_cast<float>(X);
    y -= static_cast<float>(Y);
    z -= static_cast<float>(Z);
    w -= static_cast<float>(W);
    X &= 255, Y &= 255, Z &= 255, W &= 255;
    const auto g = [&](int a, int b, int c, int d) {
        return Grad4(P(P(P(P(X + a) + Y + b) + Z + c) + W + d), x - a, y - b, z - c, w - d);
    };
    const float u = Fade(x), v = Fade(y), s = Fade(z), r = Fade(w);
    const auto xy = [&](int c, int d) {
        return Lerp(v, Lerp(u, g(0, 0, c, d), g(1, 0, c, d)), Lerp(u, g(0, 1, c, d), g(1, 1, c, d)));
    };
    return Lerp(r, Lerp(s, xy(0, 0), xy(1, 0)), Lerp(s, xy(0, 1), xy(1, 1))) * 0.87f;
}

float Simplex1D(float x) {
    const int i0 = Floor(x);
    const float x0 = x - static_cast<float>(i0), x1 = x0 - 1.0f;
    float t0 = 1.0f - x0 * x0, t1 = 1.0f - x1 * x1;
    // Squared here and once more below, which gives t⁴. At x = 0.5 both t are 0.75, and 0.75⁴ =
    // 0.31640625.
    t0 *= t0, t1 *= t1;
    return (Grad1(P(i0 & 255), x0) * (t0 * t0) + Grad1(P((i0 + 1) & 255), x1) * (t1 * t1)) * 0.39506173f;
}

float Corner2D(float x, float y, int i, int j) {
    float t = (0.5f - x * x) - y * y;
    // Without the cut-off a negative t would turn positive again in the fourth power. Written as a
    // negation, the test also returns 0 for NaN.
    if (!(t >= 0.0f)) return 0.0f;
    t *= t;
    return (t * t) * Grad2(P(i + P(j)), x, y);
}
float Corner3D(float x, float y, float z, int i, int j, int k) {
    float t = ((0.6f - x * x) - y * y) - z * z;
    if (!(t >= 0.0f)) return 0.0f;
    t *= t;
    return (t * t) * Grad3(P(i + P(j + P(k))), x, y, z);
}
float Corner4D(float x, float y, float z, float w, int i, int j, int k, int l) {
    float t = (((0.6f - x * x) - y * y) - z * z) - w * w;
    if (!(t >= 0.0f)) return 0.0f;
    t *= t;
    return (t * t) * Grad4(P(i + P(j + P(k + P(l)))), x, y, z, w);
}

// Sum of lattice cells converted as one exact integer.
float Sum(double cells) { return static_cast<float>(cells); }

float Simplex2D(float x, float y) {
    const float G = 0.21132487f;
    const float s = (x + y) * 0.3660254f;
    const int i = Floor(x + s), j = Floor(y + s);
    // The double sum matters far out: at x = y = 1.2e9 both cells are near 2.08e9 and their sum no
    // longer fits an int.
    const float t = Sum(static_cast<double>(i) + j) * G;
    const float x0 = x - (static_cast<float>(i) - t), y0 = y - (static_cast<float>(j) - t);
    int i1 = 0, j1 = 1;
    // The middle corner steps along the larger local coordinate; a tie goes to y.
    if (x0 > y0) i1 = 1, j1 = 0;
    const int ii = i & 255, jj = j & 255;
    const float q1 = Corner2D((x0 - i1) + G, (y0 - j1) + G, ii + i1, jj + j1);
    const float q0 = Corner2D(x0, y0, ii, jj);
    // 0.57735026 is 1 - 2G: a step of 1 on both axes, less the unskewing of two steps. Likewise
    // the 3D and 4D forms use 2G, 3G, 1 - 3G = 0.5 and 1 - 4G = 0.4472136, each with its own G.
    const float q2 = Corner2D(x0 - 0.57735026f, y0 - 0.57735026f, ii + 1, jj + 1);
    return ((q1 + q0) + q2) * 40.0f;
}

float Simplex3D(float x, float y, float z) {
    const float G = 0.16666667f;
    const float s = ((x + y) + z) * 0.33333334f;
    const int i = Floor(x + s), j = Floor(y + s), k = Floor(z + s);
    const float t = Sum(static_cast<double>(i) + j + k) * G;
    const float x0 = x - (i - t), y0 = y - (j - t), z0 = z - (k - t);
    int i1, j1, k1, i2, j2, k2;
    // Orders the axes to walk from the cell's first corner to its last, the largest coordinate
    // first. For (0.5, 0.2, 0.3) the second corner is (1, 0, 0) and the third (1, 0, 1).
    if (x0 >= y0) {
        if (y0 >= z0) i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        else if (x0 >= z0) i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        else i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
    } else {
        if (y0 < z0) i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        else if (x0 < z0) i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        else i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
    }
    const int ii = i & 255, jj = j & 255, kk = k & 255;
    const float q0 = Corner3D(x0, y0, z0, ii, jj, kk);
    const float q1 = Corner3D((x0 - i1) + G, (y0 - j1) + G, (z0 - k1) + G, ii + i1, jj + j1, kk + k1);
    const float q2 = Corner3D((x0 - i2) + 0.33333334f, (y0 - j2) + 0.33333334f, (z0 - k2) + 0.33333334f,
                              ii + i2, jj + j2, kk + k2);
    const float q3 = Corner3D(x0 - 0.5f, y0 - 0.5f, z0 - 0.5f, ii + 1, jj + 1, kk + 1);
    return ((q2 + q3) + (q1 + q0)) * 32.0f;
}

float Simplex4D(float x, float y, float z, float w) {
    const float G = 0.1381966f;
    const float s = ((x + y) + (z + w)) * 0.309017f;
    const int i = Floor(x + s), j = Floor(y + s), k = Floor(z + s), l = Floor(w + s);
    const float t = Sum(static_cast<double>(i) + j + k + l) * G;
    const float x0 = x - (i - t), y0 = y - (j - t), z0 = z - (k - t), w0 = w - (l - t);
    // Six comparisons form an index from 0 to 63 into the rank table. Equal values count as if the
    // later axis were larger, so ties still give a consistent ordering: four equal coordinates
    // give index 0 with the ranks 0, 1, 2, 3.
    const int c = 32 * (x0 > y0) + 16 * (x0 > z0) + 8 * (y0 > z0) + 4 * (x0 > w0) + 2 * (y0 > w0) + (z0 > w0);
    const auto& r = SimplexTraversal4D[c];
    const int ii = i & 255, jj = j & 255, kk = k & 255, ll = l & 255;
    // Steps along each axis whose rank reaches minRank: 3 moves the largest coordinate only, 2 the
    // two largest, 1 all but the smallest. The offset undoes the skew of that many steps.
    const auto corner = [&](int minRank, float offset) {
        const int a = r[0] >= minRank, b = r[1] >= minRank, cc = r[2] >= minRank, d = r[3] >= minRank;
        return Corner4D((x0 - a) + offset, (y0 - b) + offset, (z0 - cc) + offset, (w0 - d) + offset, ii + a,
                        jj + b, kk + cc, ll + d);
    };
    const float q0 = Corner4D(x0, y0, z0, w0, ii, jj, kk, ll);
    const float q1 = corner(3, G), q2 = corner(2, 0.2763932f), q3 = corner(1, 0.41458982f);
    const float q4 = Corner4D(x0 - 0.4472136f, y0 - 0.4472136f, z0 - 0.4472136f, w0 - 0.4472136f, ii + 1, jj + 1,
                              kk + 1, ll + 1);
    return (((q3 + q4) + q2) + (q1 + q0)) * 27.0f;
}

}  // namespace reference

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

using Point = std::array<float, 4>;

// Random points over many cells, and the points where faults hide: lattice points, negative
// zero, cell borders approached from both sides, exact halves, local coordinates that tie, and
// coordinates far out where the cell sums exceed the int range.
std::vector<Point> TestPoints() {
    std::vector<Point> points = {
        {0.0f, 0.0f, 0.0f, 0.0f},       {-0.0f, -0.0f, -0.0f, -0.0f}, {0.5f, 0.5f, 0.5f, 0.5f},
        {-2.0f, 3.0f, -7.0f, 1.0f},     {-0.5f, -255.5f, 256.5f, 17.25f},
        {0.3f, 0.3f, 0.3f, 0.3f},       {0.2f, 0.2f, 0.2f, 0.1f},     {-5.2f, -5.2f, 1.0f, 1.0f},
        {std::nextafter(1.0f, 0.0f), std::nextafter(-1.0f, 0.0f), 3.0f, -4.0f},
        {1.2e9f, 1.2e9f, 1.0e8f, 5.0e8f}, {-1.2e9f, -1.2e9f, -1.0e8f, -5.0e8f},
        {2147483520.0f, 0.5f, 0.25f, 0.0f}, {-2147483520.0f, 0.5f, 0.25f, 0.0f},
        {-16777218.0f, 16777217.0f, -3.5f, 2.5f},
    };
    std::mt19937 generator(12345u);
    std::uniform_real_distribution<float> wide(-600.0f, 600.0f);
    std::uniform_int_distribution<int> whole(-300, 300);
    for (int n = 0; n < 3000; ++n) points.push_back({wide(generator), wide(generator), wide(generator), wide(generator)});
    for (int n = 0; n < 300; ++n) {
        Point p{};
        // Fractions of 0, a half and a quarter in turn, the same on all four axes, so that local
        // coordinates tie.
        for (float& v : p) v = static_cast<float>(whole(generator)) + (n % 3 == 0 ? 0.0f : (n % 3 == 1 ? 0.5f : 0.25f));
        points.push_back(p);
    }
    return points;
}

struct NoiseCase {
    const char* name;
    std::function<float(const Point&)> noise;
    std::function<float(const Point&)> expected;
};

// Built once and shared. Each entry takes the coordinates its noise needs from a four-dimensional
// point, so a single list of points serves all dimensions.
const std::vector<NoiseCase>& Noises() {
    static const std::vector<NoiseCase> cases = {
        {"Perlin2D", [](const Point& p) { return Perlin2D(p[0], p[1]); },
         [](const Point& p) { return reference::Perlin2D(p[0], p[1]); }},
        {"Perlin3D", [](const Point& p) { return Perlin3D(p[0], p[1], p[2]); },
         [](const Point& p) { return reference::Perlin3D(p[0], p[1], p[2]); }},
        {"Perlin4D", [](const Point& p) { return Perlin4D(p[0], p[1], p[2], p[3]); },
         [](const Point& p) { return reference::Perlin4D(p[0], p[1], p[2], p[3]); }},
        {"Simplex1D", [](const Point& p) { return Simplex1D(p[0]); },
         [](const Point& p) { return reference::Simplex1D(p[0]); }},
        {"Simplex2D", [](const Point& p) { return Simplex2D(p[0], p[1]); },
         [](const Point& p) { return reference::Simplex2D(p[0], p[1]); }},
        {"Simplex3D", [](const Point& p) { return Simplex3D(p[0], p[1], p[2]); },
         [](const Point& p) { return reference::Simplex3D(p[0], p[1], p[2]); }},
        {"Simplex4D", [](const Point& p) { return Simplex4D(p[0], p[1], p[2], p[3]); },
         [](const Point& p) { return reference::Simplex4D(p[0], p[1], p[2], p[3]); }},
    };
    return cases;
}

TEST(LatticeNoise, EveryNoiseMatchesTheFormulasBitForBit) {
    const auto points = TestPoints();
    for (const auto& c : Noises()) {
        int mismatches = 0;
        int compared = 0;
        for (const Point& p : points) {
            reference::outOfRange = false;
            const float expected = c.expected(p);
            // Beyond 2^31 the formulas have no answer to compare with, so such points are skipped
            // here.
            if (reference::outOfRange) continue;
            ++compared;
            // Reports the first five differences per noise and only counts the rest.
            if (Bits(c.noise(p)) != Bits(expected) && ++mismatches <= 5)
                ADD_FAILURE() << c.name << " at " << p[0] << ", " << p[1] << ", " << p[2] << ", " << p[3] << ": "
                              << c.noise(p) << " instead of " << c.expected(p);
        }
        EXPECT_EQ(mismatches, 0) << c.name;
        // TestPoints returns 3314 points, so this fails if the range check discards more than a
        // few hundred of them.
        EXPECT_GT(compared, 3000) << c.name;
    }
}

TEST(LatticeNoise, CornerFunctionsMatchTheFormulasBitForBit) {
    std::mt19937 generator(777u);
    // 0.8² = 0.64 exceeds both 0.5 and 0.6, so the offsets fall on both sides of the cut-offs.
    std::uniform_real_distribution<float> offset(-0.8f, 0.8f);
    std::uniform_int_distribution<int> index(0, 256);
    for (int n = 0; n < 2000; ++n) {
        const float x = offset(generator), y = offset(generator), z = offset(generator), w = offset(generator);
        const int i = index(generator), j = index(generator), k = index(generator), l = index(generator);
        ASSERT_EQ(Bits(SimplexCorner2D(x, y, i, j)), Bits(reference::Corner2D(x, y, i, j)));
        ASSERT_EQ(Bits(SimplexCorner3D(x, y, z, i, j, k)), Bits(reference::Corner3D(x, y, z, i, j, k)));
        ASSERT_EQ(Bits(SimplexCorner4D(x, y, z, w, i, j, k, l)), Bits(reference::Corner4D(x, y, z, w, i, j, k, l)));
    }
}

TEST(LatticeNoise, PerlinIsZeroAtLatticePointsNegativeOnesIncluded) {
    for (int a = -3; a <= 3; ++a)
        for (int b = -3; b <= 3; ++b) {
            const float x = static_cast<float>(a * 37), y = static_cast<float>(b * 11 - 1), z = static_cast<float>(a - b);
            EXPECT_NEAR(Perlin2D(x, y), 0.0f, 1e-7f) << x << ", " << y;
            EXPECT_NEAR(Perlin3D(x, y, z), 0.0f, 1e-7f) << x << ", " << y << ", " << z;
            EXPECT_NEAR(Perlin4D(x, y, z, -x), 0.0f, 1e-7f) << x << ", " << y << ", " << z;
        }
}

TEST(LatticeNoise, RepeatsEvery256Cells) {
    // At the centre of a cell all fades are 1/2 and every gradient product is -1, 0 or 1, so the
    // value is exact: the eight products there sum to -2, a mean of -1/4.
    EXPECT_EQ(Perlin3D(0.5f, 0.5f, 0.5f), -0.234f);
    // Cell 256 wraps to 0, and so does cell -256, where -255.5 lies. The value is -1/4 · 0.936 =
    // -0.234.
    EXPECT_EQ(Perlin3D(256.5f, 0.5f, 0.5f), -0.234f);
    EXPECT_EQ(Perlin3D(-255.5f, 0.5f, 0.5f), -0.234f);
    // Quarter fractions survive the shift exactly, so the values must be identical.
    for (const float v : {0.25f, 0.75f, -3.5f, 100.125f}) {
        for (const float shift : {256.0f, -512.0f, 2560.0f}) {
            EXPECT_EQ(Perlin2D(v + shift, 0.75f), Perlin2D(v, 0.75f)) << v;
            EXPECT_EQ(Perlin3D(0.25f, v + shift, v), Perlin3D(0.25f, v, v)) << v;
            EXPECT_EQ(Perlin4D(0.5f, 0.25f, v, v + shift), Perlin4D(0.5f, 0.25f, v, v)) << v;
            EXPECT_EQ(Simplex1D(v + shift), Simplex1D(v)) << v;
        }
    }
}

TEST(LatticeNoise, ContinuousAcrossCellBorders) {
    // Walk segments in steps of 1/4096 cell: the noises' slopes stay below about 10, so any
    // jump above 0.01 is a discontinuity at a border.
    std::mt19937 generator(99u);
    std::uniform_real_distribution<float> start(-40.0f, 40.0f);
    std::uniform_real_distribution<float> direction(-1.0f, 1.0f);
    constexpr float kStep = 1.0f / 4096.0f;
    for (const auto& c : Noises()) {
        for (int segment = 0; segment < 8; ++segment) {
            Point p0{}, dir{};
            for (int a = 0; a < 4; ++a) p0[a] = start(generator), dir[a] = direction(generator);
            float previous = c.noise(p0);
            for (int n = 1; n <= 3 * 4096; ++n) {
                Point p{};
                // Computed from the start point each time, so rounding does not build up along the
                // 12288 steps.
                for (int a = 0; a < 4; ++a) p[a] = p0[a] + dir[a] * (static_cast<float>(n) * kStep);
                const float value = c.noise(p);
                ASSERT_LT(std::abs(value - previous), 0.01f) << c.name << " near " << p[0] << ", " << p[1];
                previous = value;
            }
        }
    }
}

TEST(LatticeNoise, Simplex1DIsBoundedByOneAndZeroAtWholeNumbers) {
    // Exactly zero: one offset is 0 and cancels its gradient, the other has length 1, where 1 - x²
    // = 0.
    for (int i = -300; i <= 300; ++i) EXPECT_EQ(Simplex1D(static_cast<float>(i)), 0.0f) << i;
    float largest = 0.0f;
    for (int n = -256 * 64; n <= 256 * 64; ++n) {
        largest = std::max(largest, std::abs(Simplex1D(static_cast<float>(n) / 64.0f)));
    }
    EXPECT_LE(largest, 1.0f);
    // Opposite extreme gradients (+8 then -8) at a cell's centre give the largest sum,
    // 8·(3/4)^4·2 = 81/32, which the scale maps to 1.
    for (int i = 0; i < 256; ++i) {
        if ((PermTable[i] & 15) == 7 && (PermTable[i + 1] & 15) == 15) {
            const float v = Simplex1D(static_cast<float>(i) + 0.5f);
            EXPECT_LE(v, 1.0f);
            EXPECT_GT(v, 0.9999f);
        }
    }
    // By hand at 0.5: hashes 151 (gradient +8) and 160 (gradient +1), kernels (3/4)^4 each.
    EXPECT_EQ(Simplex1D(0.5f), (8.0f * 0.5f * 0.31640625f + 1.0f * -0.5f * 0.31640625f) * 0.39506173f);
}

TEST(LatticeNoise, SimplexCornersVanishOutsideTheirRadius) {
    EXPECT_EQ(SimplexCorner2D(0.71f, 0.0f, 3, 4), 0.0f);   // 0.5 - 0.5041 < 0
    EXPECT_EQ(SimplexCorner3D(0.0f, 0.78f, 0.0f, 3, 4, 5), 0.0f);  // 0.6 - 0.6084 < 0
    EXPECT_EQ(SimplexCorner4D(0.4f, 0.4f, 0.4f, 0.4f, 1, 2, 3, 4), 0.0f);
    EXPECT_EQ(SimplexCorner3D(kNaN, 0.1f, 0.1f, 1, 2, 3), 0.0f);
    EXPECT_EQ(SimplexCorner2D(0.0f, 0.0f, 9, 9), 0.0f);  // the gradient is dotted with 0
}

TEST(LatticeNoise, TraversalTableHoldsTheRanksOfEveryOrdering) {
    // Ranks listed by hand for a few indices. Index 24 says x > z and y > z and nothing else, so w
    // ≥ y ≥ x > z. Index 2 claims only y > w, which contradicts z ≥ y and w ≥ z, so no ordering
    // reaches it and its row is zero.
    const std::array<std::pair<int, std::array<int, 4>>, 7> telling = {{
        {0, {0, 1, 2, 3}}, {1, {0, 1, 3, 2}}, {7, {1, 2, 3, 0}}, {24, {1, 2, 0, 3}},
        {32, {1, 0, 2, 3}}, {63, {3, 2, 1, 0}}, {2, {0, 0, 0, 0}},
    }};
    for (const auto& [c, ranks] : telling) {
        const auto& e = SimplexTraversal4D[c];
        EXPECT_EQ((std::array<int, 4>{e[0], e[1], e[2], e[3]}), ranks) << c;
    }
    // Every ordering of four different values: its comparison bits index its ranks.
    std::array<int, 4> values = {0, 1, 2, 3};
    std::array<bool, 64> reached{};
    // next_permutation visits all orderings only when it starts from the ascending one, as values
    // does. The entries are 0 to 3, so each is its own rank.
    do {
        const auto& v = values;
        const int c = 32 * (v[0] > v[1]) + 16 * (v[0] > v[2]) + 8 * (v[1] > v[2]) + 4 * (v[0] > v[3]) +
                      2 * (v[1] > v[3]) + (v[2] > v[3]);
        reached[c] = true;
        const auto& e = SimplexTraversal4D[c];
        EXPECT_EQ((std::array<int, 4>{e[0], e[1], e[2], e[3]}), values) << c;
    } while (std::next_permutation(values.begin(), values.end()));
    for (int c = 0; c < 64; ++c) {
        if (reached[c]) continue;
        const auto& e = SimplexTraversal4D[c];
        EXPECT_EQ((std::array<int, 4>{e[0], e[1], e[2], e[3]}), (std::array<int, 4>{0, 0, 0, 0})) << c;
    }
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), 24);
}

TEST(LatticeNoise, SmoothingCurves) {
    struct Case {
        float x, lo, hi, expected;
    };
    // For 0.25 between 0 and 1: 0.0625 · (3 - 0.5) = 0.15625. Reversed bounds give the falling
    // curve, 1 - 0.15625 = 0.84375. Equal bounds make a hard step that is still 0 at the bound
    // itself, and a NaN in x or lo gives 0.
    const Case cases[] = {
        {0.5f, 0.0f, 1.0f, 0.5f},    {0.25f, 0.0f, 1.0f, 0.15625f}, {-1.0f, 0.0f, 1.0f, 0.0f},
        {2.0f, 0.0f, 1.0f, 1.0f},    {1.0f, 0.0f, 1.0f, 1.0f},      {3.0f, 2.0f, 4.0f, 0.5f},
        {1.0001f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f},      {0.9f, 1.0f, 1.0f, 0.0f},
        {0.5f, 1.0f, 0.0f, 0.5f},    {0.25f, 1.0f, 0.0f, 0.84375f}, {2.0f, 1.0f, 0.0f, 0.0f},
        {kNaN, 0.0f, 1.0f, 0.0f},    {0.5f, kNaN, 1.0f, 0.0f},      {kInf, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(SmoothStep(c.x, c.lo, c.hi), c.expected) << c.x << " " << c.lo << " " << c.hi;
    // SmoothCubic is x²(3 - 2x) without clamping, so inputs outside 0 to 1 can leave that range: 4
    // · (3 - 4) = -4.
    EXPECT_EQ(SmoothCubic(2.0f), -4.0f);
    EXPECT_EQ(SmoothCubic(-1.0f), 5.0f);
    EXPECT_EQ(SmoothCubic(0.5f), 0.5f);
    EXPECT_EQ(SmoothCubic(1.0f), 1.0f);
}

TEST(LatticeNoise, FloorAndCheckedTruncation) {
    struct Case {
        float v;
        int floor;
    };
    const Case cases[] = {
        {2.5f, 2},   {-2.5f, -3},      {2.0f, 2},      {-2.0f, -3},  {0.0f, 0},        {-0.0f, 0},
        {-1e-30f, -1}, {2147483520.0f, 2147483520}, {-2147483520.0f, -2147483521},
        // No int holds these: magnitudes of 2^31 or more land in cell 0 or -1, NaN in -1.
        {2147483648.0f, 0}, {-2147483648.0f, -1}, {3e38f, 0}, {-3e38f, -1}, {kInf, 0}, {-kInf, -1}, {kNaN, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(FastFloor(c.v), c.floor) << c.v;
    // Doubles keep fractions that a float this large cannot hold. -2147483647.5 truncates to
    // -2147483647, and one less is the smallest int.
    EXPECT_EQ(FastFloor(2147483647.5), 2147483647);
    EXPECT_EQ(FastFloor(-2147483647.5), std::numeric_limits<int>::min());
    EXPECT_EQ(FastFloor(-7.0), -8);
    EXPECT_EQ(FastFloor(std::numeric_limits<double>::quiet_NaN()), -1);
    EXPECT_EQ(FastFloor(1e300), 0);

    // TruncToInt drops the fraction towards zero and returns 0 for NaN and for magnitudes of 2^31
    // or more, -2^31 included although an int could hold it.
    EXPECT_EQ(TruncToInt(-2.9f), -2);
    EXPECT_EQ(TruncToInt(2147483520.0f), 2147483520);
    EXPECT_EQ(TruncToInt(2147483648.0f), 0);
    EXPECT_EQ(TruncToInt(kNaN), 0);
    EXPECT_EQ(TruncToInt(-kInf), 0);
    EXPECT_EQ(TruncToInt(-2147483647.9), -2147483647);
    EXPECT_EQ(TruncToInt(-2147483648.0), 0);
}

TEST(LatticeNoise, CoordinatesWithoutACellCountAsZero) {
    // Every float of magnitude 2^31 or more is a multiple of 256, so the lattice's period makes
    // it equivalent to 0; NaN and the infinities are given the same answer.
    const Point base = {0.37f, -1.61f, 2.29f, 0.83f};
    for (const float odd : {kNaN, kInf, -kInf, 2147483648.0f, -2147483648.0f, 4294967296.0f + 512.0f, -3e38f}) {
        for (int axis = 0; axis < 4; ++axis) {
            Point p = base, zero = base;
            p[axis] = odd;
            zero[axis] = 0.0f;
            for (const auto& c : Noises()) {
                const float value = c.noise(p);
                EXPECT_EQ(Bits(value), Bits(c.noise(zero))) << c.name << " axis " << axis << " at " << odd;
                EXPECT_LE(std::abs(value), 1.1f) << c.name;
            }
        }
    }
    // In range but so far out that the skewed simplex cells leave the int range: defined and
    // bounded, whatever the value.
    for (const float far : {2.0e9f, -2.0e9f, 2147483520.0f}) {
        for (const auto& c : Noises()) {
            const float value = c.noise({far, far, far, far});
            // A NaN would fail this comparison too, so the check covers both being a number and
            // being bounded.
            EXPECT_LE(std::abs(value), 1.1f) << c.name << " at " << far;
        }
    }
}

}  // namespace
