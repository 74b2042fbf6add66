// The x86-64-v3 kernels against the baseline ones: the same bits for every input, so that an
// image does not depend on the processor that renders it.
#include "noise/kernels.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using ostrel::NoiseKernels;

const NoiseKernels& Baseline() { return ostrel::kBaselineKernels; }

// Coordinates for every path: lattice points and cell edges, both signs of zero, denormals,
// values past 2^24 (no fraction) and 2^31 (no cell), the infinities and NaN; then ordinary
// points over many cells.
std::vector<float> Coordinates() {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::vector<float> values = {
        0.0f, -0.0f, 1.0f, -1.0f, -2.0f, 0.5f, -0.5f, 255.99998f, 256.0f, -256.0f, 1e-3f,
        std::numeric_limits<float>::denorm_min(), -1e-40f, std::numeric_limits<float>::min(),
        16777216.5f, -16777218.0f, 2147483520.0f, -2147483648.0f, 3e9f, -3e9f, 1e30f,
        std::numeric_limits<float>::max(), kInf, -kInf, std::numeric_limits<float>::quiet_NaN(),
    };
    std::mt19937 rng(20240702u);
    // The near range runs past one period of 256 cells on both sides. The far one reaches
    // magnitudes where neighbouring floats lie 0.25 apart, so fractions are coarse.
    std::uniform_real_distribution<float> near(-300.0f, 300.0f), far(-3e6f, 3e6f);
    for (int i = 0; i < 400; ++i) values.push_back(near(rng));
    for (int i = 0; i < 100; ++i) values.push_back(far(rng));
    return values;
}

// Random picks from Coordinates, so that special values meet ordinary ones in every position.
class Picks {
public:
    // Draws with replacement: 25 of the 525 values are the listed special ones, so about one
    // coordinate in 21 is special and usually meets ordinary neighbours.
    float Next() { return values_[pick_(rng_)]; }

private:
    // Must stay declared before pick_, whose upper bound is read from its size during
    // initialisation.
    std::vector<float> values_ = Coordinates();
    std::mt19937 rng_{7u};
    std::uniform_int_distribution<std::size_t> pick_{0, values_.size() - 1};
};

// Comparing bits makes 0 and -0 count as different and lets a NaN equal a NaN.
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

class NoiseKernelsTest : public testing::Test {
protected:
    // Fetches the v3 kernels for each test. A null pointer skips the test, so the bodies may
    // dereference v3_ without checking.
    void SetUp() override {
        v3_ = ostrel::V3Kernels();
        if (!v3_) GTEST_SKIP() << "no x86-64-v3 kernels: not built (OSTREL_X86_64_V3) or not supported by this processor";
    }
    const NoiseKernels* v3_ = nullptr;
};

TEST_F(NoiseKernelsTest, LatticeNoisesGiveTheBaselinesBits) {
    const NoiseKernels& base = Baseline();
    const NoiseKernels& v3 = *v3_;
    Picks picks;
    std::mt19937 rng(11u);
    // Corner indices are a cell number from 0 to 255 plus 0 or 1, hence 256 is included.
    std::uniform_int_distribution<int> index(0, 256);
    for (int n = 0; n < 40000; ++n) {
        const float x = picks.Next(), y = picks.Next(), z = picks.Next(), w = picks.Next();
        const int i = index(rng), j = index(rng), k = index(rng), l = index(rng);
        SCOPED_TRACE(testing::Message() << x << " " << y << " " << z << " " << w << " / " << i << " " << j << " " << k << " " << l);
        // ASSERT ends the test at the first difference; the trace above then names the inputs.
        ASSERT_EQ(Bits(v3.perlin2D(x, y)), Bits(base.perlin2D(x, y)));
        ASSERT_EQ(Bits(v3.perlin3D(x, y, z)), Bits(base.perlin3D(x, y, z)));
        ASSERT_EQ(Bits(v3.perlin4D(x, y, z, w)), Bits(base.perlin4D(x, y, z, w)));
        ASSERT_EQ(Bits(v3.simplex1D(x)), Bits(base.simplex1D(x)));
        ASSERT_EQ(Bits(v3.simplex2D(x, y)), Bits(base.simplex2D(x, y)));
        ASSERT_EQ(Bits(v3.simplex3D(x, y, z)), Bits(base.simplex3D(x, y, z)));
        ASSERT_EQ(Bits(v3.simplex4D(x, y, z, w)), Bits(base.simplex4D(x, y, z, w)));
        // Corner offsets of a cell are small; the kernel must still agree on any float.
        ASSERT_EQ(Bits(v3.simplexCorner2D(x, y, i, j)), Bits(base.simplexCorner2D(x, y, i, j)));
        ASSERT_EQ(Bits(v3.simplexCorner3D(x, y, z, i, j, k)), Bits(base.simplexCorner3D(x, y, z, i, j, k)));
        ASSERT_EQ(Bits(v3.simplexCorner4D(x, y, z, w, i, j, k, l)), Bits(base.simplexCorner4D(x, y, z, w, i, j, k, l)));
        // The near coordinates shrink to at most 0.3 in size, and 0.5 - 0.09 - 0.09 = 0.32 is
        // still positive, so the 2D corner gets past its cut-off.
        const float dx = x * 1e-3f, dy = y * 1e-3f;  // mostly inside the kernels' radius
        ASSERT_EQ(Bits(v3.simplexCorner2D(dx, dy, i, j)), Bits(base.simplexCorner2D(dx, dy, i, j)));
    }
}

TEST_F(NoiseKernelsTest, WorleySearchGivesTheBaselinesBitsForEveryMetricAndOrder) {
    const NoiseKernels& base = Baseline();
    const NoiseKernels& v3 = *v3_;
    Picks picks;
    for (int n = 0; n < 3000; ++n) {
        const double at[3] = {picks.Next(), picks.Next(), picks.Next()};
        SCOPED_TRACE(testing::Message() << at[0] << " " << at[1] << " " << at[2]);
        // The metrics 6 and -1 lie outside the range 0 to 5 used by the cube test; the two kernels
        // must agree on them as well.
        for (int metric : {0, 1, 2, 3, 4, 5, 6, -1})
            for (int order = 1; order <= 4; ++order) {
                double expected[4] = {}, found[4] = {};
                base.worleySearch(at, order, expected, metric);
                v3.worleySearch(at, order, found, metric);
                // Compares all four slots, including those past the requested order, which start
                // as zeros in both arrays.
                ASSERT_EQ(std::memcmp(expected, found, sizeof expected), 0) << "metric " << metric << " order " << order;
            }
    }
}

TEST_F(NoiseKernelsTest, WorleyScanCubeGivesTheBaselinesBits) {
    const NoiseKernels& base = Baseline();
    const NoiseKernels& v3 = *v3_;
    std::mt19937 rng(5u);
    std::uniform_int_distribution<int> cube(-1000, 1000);
    // Puts the point inside the cube or up to 1.5 cells outside it on each axis.
    std::uniform_real_distribution<double> offset(-1.5, 2.5);
    for (int n = 0; n < 3000; ++n) {
        const int xi = cube(rng), yi = cube(rng), zi = cube(rng);
        const double at[3] = {xi + offset(rng), yi + offset(rng), zi + offset(rng)};
        for (int metric = 0; metric < 6; ++metric) {
            // Both lists start from the same ascending numbers, so slots that the scan leaves
            // alone compare equal.
            double expected[4] = {0.3, 0.7, 1.1, 999999.9}, found[4] = {0.3, 0.7, 1.1, 999999.9};
            base.worleyScanCube(xi, yi, zi, at, 4, expected, metric);
            v3.worleyScanCube(xi, yi, zi, at, 4, found, metric);
            ASSERT_EQ(std::memcmp(expected, found, sizeof expected), 0) << "cube " << xi << " " << yi << " " << zi;
        }
    }
}

}  // namespace
