/*
 * Tests the sums that build fractal noises out of octaves of a basis noise. The sums are templates
 * over the basis, so several tests pass in a Recorder that logs each sample and answers with a
 * constant, a script or the library's own noise; the log then shows how many octaves ran and
 * where, and the result shows how they were combined. Other tests call the public functions, plain
 * and filtered, and compare them with a template run or with values built from the basis.
 */
#include "noise/fractal.h"

#include "noise/noise_eval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using ostrel::NoiseParams;

// Stands in for the basis of a sum: records where and at which filter width each octave is
// sampled, and answers with a noise of the test's choosing.
struct Sample {
    Point3 p;
    float width;
};
using Noise = std::function<float(const Point3& p, float width, int call)>;

// The sums take the recorder by value, so the log is held by pointer: every copy appends to the
// caller's vector, which must outlive them all. The width belongs to each copy and changes only
// through Advance.
class Recorder {
public:
    Recorder(std::vector<Sample>& log, Noise noise, float width) : log_(&log), noise_(std::move(noise)), width_(width) {}
    float operator()(const Point3& p) const { return Record(p, width_); }
    // Samples at a frequency f without moving on: point and width are scaled for this one call and
    // the stored width stays as it was.
    float operator()(const Point3& p, float f) const { return Record(p * f, f * width_); }
    // Moves the caller's point and the stored width on together. Multiplying step by step has to
    // round as the library's basis does, because the results are compared exactly with those of
    // the public sums.
    void Advance(Point3& p, float lacunarity) {
        p = p * lacunarity;
        width_ = width_ * lacunarity;
    }

private:
    float Record(const Point3& p, float width) const {
        // Logged before the noise is asked, so the call number is the size less one: 0 for the
        // first sample when the log starts empty.
        log_->push_back({p, width});
        return noise_(p, width, static_cast<int>(log_->size()) - 1);
    }
    std::vector<Sample>* log_;
    Noise noise_;
    float width_;
};

using Template = float (*)(Point3, const NoiseParams&, Recorder);
using Plain = float (*)(Point3, const NoiseParams&);
using Filtered = float (*)(Point3, float, const NoiseParams&);

struct Sum {
    const char* name;
    Template sum;
    Plain plain;
    Filtered filtered;  // none for Hetero Terrain
};

namespace sums = ostrel::sums;
const Sum kFractal{"Fractal", sums::Fractal<Recorder>, ostrel::Fractal, ostrel::FractalFiltered};
const Sum kTurbulence{"Turbulence", sums::Turbulence<Recorder>, ostrel::Turbulence, ostrel::TurbulenceFiltered};
const Sum kFBm{"fBm", sums::FBm<Recorder>, ostrel::FBm, ostrel::FBmFiltered};
const Sum kFBmTurbulence{"fBm Turbulence", sums::FBmTurbulence<Recorder>, ostrel::FBmTurbulence,
                         ostrel::FBmTurbulenceFiltered};
const Sum kHetero{"Hetero Terrain", sums::HeteroTerrain<Recorder>, ostrel::HeteroTerrain, nullptr};
const Sum kHybrid{"Hybrid", sums::HybridMultiFractal<Recorder>, ostrel::HybridMultiFractal,
                  ostrel::HybridMultiFractalFiltered};
const Sum kRidged{"Ridged", sums::RidgedMultiFractal<Recorder>, ostrel::RidgedMultiFractal,
                  ostrel::RidgedMultiFractalFiltered};
const Sum kAllSums[] = {kFractal, kTurbulence, kFBm, kFBmTurbulence, kHetero, kHybrid, kRidged};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

NoiseParams Params(float levels) {
    NoiseParams params;
    params.levels = levels;
    params.fractalLacunarity = 2.0f;
    params.fractalH = 0.0f;
    params.fractalOffset = 0.0f;
    params.fractalGain = 5.0f;  // with a constant basis of 0.5 Hybrid's weight never falls
    return params;
}

TEST(FractalSums, OctaveCountsFollowLevelsAtDoublingFrequenciesAndWidths) {
    struct Case {
        const Sum& sum;
        float levels;
        int octaves;
    };
    // The counts show where the sums differ. At 3.5 levels Fractal samples three whole octaves and
    // a fractional one, Hetero Terrain takes one more since its first octave comes on top of the
    // levels, and Ridged stops at three because it has no fractional octave. At -0.5 Fractal
    // samples nothing while fBm still takes its fractional octave.
    const Case cases[] = {
        {kFractal, 1, 1}, {kFractal, 0.5f, 1}, {kFractal, -0.5f, 0}, {kFractal, 3.5f, 4}, {kFractal, 3, 3},
        {kTurbulence, 1, 1}, {kTurbulence, 0.5f, 1}, {kTurbulence, -0.5f, 0}, {kTurbulence, 3.5f, 4},
        {kFBm, 1, 1}, {kFBm, 0.5f, 1}, {kFBm, -0.5f, 1}, {kFBm, 3.5f, 4}, {kFBm, 3, 3},
        {kFBmTurbulence, 1, 1}, {kFBmTurbulence, 0.5f, 1}, {kFBmTurbulence, -0.5f, 1}, {kFBmTurbulence, 3.5f, 4},
        {kHetero, 1, 2}, {kHetero, 0.5f, 2}, {kHetero, -0.5f, 2}, {kHetero, 3.5f, 5}, {kHetero, 3, 4},
        {kHybrid, 1, 1}, {kHybrid, 0.5f, 2}, {kHybrid, -0.5f, 2}, {kHybrid, 3.5f, 4}, {kHybrid, 3, 3},
        {kRidged, 1, 1}, {kRidged, 0.5f, 1}, {kRidged, -0.5f, 1}, {kRidged, 3.5f, 3}, {kRidged, 3, 3},
        // A negative whole number is whole too: no fractional octave.
        {kFBm, -2, 0}, {kHetero, -2, 1}, {kHybrid, -2, 1}, {kFractal, -2, 0},
        // Not a number runs no octave; the multifractals keep their first.
        {kFractal, kNaN, 0}, {kFBm, kNaN, 0}, {kFBmTurbulence, kNaN, 0}, {kHetero, kNaN, 1}, {kHybrid, kNaN, 1},
        {kRidged, kNaN, 1},
        // Huge and infinite levels stop at the cap of 64 octaves, without a fractional one.
        {kFractal, kInf, 64}, {kTurbulence, 1e30f, 64}, {kFractal, 63.5f, 64}, {kFBm, kInf, 64},
        {kFBm, 2147483648.0f, 64}, {kFBmTurbulence, 1e30f, 64}, {kHetero, kInf, 65}, {kHybrid, 1e30f, 64},
        {kRidged, kInf, 64},
        {kFractal, -kInf, 0}, {kFBm, -kInf, 0}, {kFBm, -1e30f, 0}, {kHetero, -kInf, 1}, {kRidged, -1e30f, 1},
    };
    // These coordinates and the width are short binary fractions, so scaling them by powers of two
    // is exact and the log can be compared without a tolerance.
    const Point3 p0(1.0f, -2.0f, 0.5f);
    const float width = 0.25f;
    for (const Case& c : cases) {
        std::vector<Sample> log;
        const Noise constant = [](const Point3&, float, int) { return 0.5f; };
        const float v = c.sum.sum(p0, Params(c.levels), Recorder(log, constant, width));
        EXPECT_TRUE(std::isfinite(v)) << c.sum.name << " levels " << c.levels;
        // Must stop the test on a mismatch, since the loop below indexes the log up to the
        // expected count.
        ASSERT_EQ(static_cast<int>(log.size()), c.octaves) << c.sum.name << " levels " << c.levels;
        for (int k = 0; k < c.octaves; ++k) {
            const float f = std::ldexp(1.0f, k);
            EXPECT_EQ(log[k].p, p0 * f) << c.sum.name << " levels " << c.levels << " octave " << k;
            EXPECT_EQ(log[k].width, width * f) << c.sum.name << " levels " << c.levels << " octave " << k;
        }
    }
}

TEST(FractalSums, CombineOctavesAsDerivedByHand) {
    // The basis answers n0, n1, n2, n3 for its successive samples (frequencies 1, lac, lac², ...).
    const float n[] = {0.3f, -0.6f, 0.45f, 0.8f};
    // pwHL is lac^-H for the lacunarity 2 and H 0.5 set below, about 0.7071: the weight of the
    // second octave. The third gets its square.
    const float off = 0.25f, pwHL = std::pow(2.0f, -0.5f);
    struct Case {
        const Sum& sum;
        float levels, offset, gain, expected;
    };
    const float a0 = n[0] + off, a1 = n[1] + off, a2 = n[2] + off;
    const float hybridSig = a1 * pwHL;
    // Each ridge is weighted by the signal before it times the gain of 2. The first signal is
    // (0.25 - 0.3)² = 0.0025, so the second is 0.35² · 0.005 = 0.0006125 and the third 0.2² ·
    // 0.001225 = 0.000049.
    const float ridged1 = (0.25f - 0.6f) * (0.25f - 0.6f) * ((0.25f - 0.3f) * (0.25f - 0.3f) * 2.0f);
    const float ridged2 = (0.25f - 0.45f) * (0.25f - 0.45f) * (ridged1 * 2.0f);
    // Fractal at 3.5 levels in numbers: 0.3 - 0.3 + 0.1125 + 0.05 = 0.1625, which (v + 1) / 2 maps
    // to 0.58125. The two turbulences and Ridged skip that mapping; the others end with it, so a
    // Fractal sum without octaves gives 0.5.
    const Case cases[] = {
        {kFractal, 0.5f, off, 5, (0.5f * n[0] + 1) / 2},
        {kFBm, 0.5f, off, 5, (0.5f * n[0] + 1) / 2},
        {kHetero, 0.5f, off, 5, (a0 * (0.5f * a1 * pwHL + 1) + 1) / 2},
        {kRidged, 0.5f, off, 5, (off - std::fabs(n[0])) * (off - std::fabs(n[0]))},
        {kFractal, -0.5f, off, 5, 0.5f},
        {kFBm, -0.5f, off, 5, (0.5f * n[0] + 1) / 2},
        {kFractal, 3.5f, off, 5, (n[0] + n[1] / 2 + n[2] / 4 + 0.5f * n[3] / 8 + 1) / 2},
        {kTurbulence, 3.5f, off, 5, 0.3f + 0.6f / 2 + 0.45f / 4 + 0.5f * 0.8f / 8},
        {kFBmTurbulence, 2.5f, off, 5, 0.3f + 0.6f * pwHL + 0.5f * 0.45f * pwHL * pwHL},
        {kHetero, 2, off, 5, (a0 * (a1 * pwHL + 1) * (a2 * pwHL * pwHL + 1) + 1) / 2},
        // Gain 0: the first octave, then only the fractional one at frequency lac.
        {kHybrid, 3.5f, off, 0, (a0 + 0.5f * a1 * pwHL + 1) / 2},
        // The second octave's negative signal ends the loop through its weight.
        {kHybrid, 3, off, 2, (a0 + hybridSig + 1) / 2},
        {kRidged, 3, off, 2, (off - 0.3f) * (off - 0.3f) + ridged1 * pwHL + ridged2 * pwHL * pwHL},
        // Ridged weights clamp to 1 from above and to 0 from below.
        {kRidged, 2, 1, 8, 0.7f * 0.7f + 0.4f * 0.4f * pwHL},
        {kRidged, 2, 1, -1, 0.7f * 0.7f},
    };
    for (const Case& c : cases) {
        NoiseParams params;
        params.levels = c.levels;
        params.fractalLacunarity = 2.0f;
        params.fractalH = 0.5f;
        params.fractalOffset = c.offset;
        params.fractalGain = c.gain;
        std::vector<Sample> log;
        // The script holds four answers, so no case may sample more than four times.
        const Noise scripted = [&](const Point3&, float, int call) { return n[call]; };
        EXPECT_FLOAT_EQ(c.sum.sum(Point3(0.5f, 0.25f, 0.125f), params, Recorder(log, scripted, 0)), c.expected)
            << c.sum.name << " levels " << c.levels << " gain " << c.gain;
    }
}

TEST(FractalSums, HybridComparesItsWeightInDoublePrecision) {
    // 0.001f lies just above the double 0.001, so the loop goes on to a second octave.
    NoiseParams params = Params(2);
    params.fractalGain = 1;
    std::vector<Sample> log;
    // Offset 0 and gain 1 leave 0.001f as the weight after the first octave, about 0.00100000005.
    // Against a float 0.001 it would be equal, not greater, and the loop would stop at one sample.
    sums::HybridMultiFractal(Point3(1, 1, 1), params, Recorder(log, [](const Point3&, float, int) { return 0.001f; }, 0));
    EXPECT_EQ(log.size(), 2u);
}

TEST(FractalSums, NeverNegativeTurbulenceAndRidges) {
    NoiseParams params;
    params.noiseFunction = static_cast<int>(ostrel::NoiseFunction::Simplex3D);
    params.levels = 5.5f;
    params.fractalOffset = 0.5f;
    for (int i = 0; i < 200; ++i) {
        const Point3 p(0.37f * i, -0.11f * i, 0.05f * i + 0.3f);
        EXPECT_GE(ostrel::Turbulence(p, params), 0.0f);
        EXPECT_GE(ostrel::FBmTurbulence(p, params), 0.0f);
        EXPECT_GE(ostrel::RidgedMultiFractal(p, params), 0.0f);
    }
}

// The public sums sample the noise library's basis: BasisNoise plainly, BasisNoiseFiltered in
// the twins, with the width scaled by each octave's frequency.
TEST(FractalSums, PublicSumsSampleTheLibrarysBasis) {
    NoiseParams params;
    params.noiseFunction = static_cast<int>(ostrel::NoiseFunction::Perlin3D);
    params.levels = 4.5f;
    params.fractalOffset = 0.7f;
    params.fractalGain = 2.0f;
    params.fractalH = 0.8f;
    // A lacunarity that is no power of two makes the scaling round, so the exact comparisons also
    // tell whether point and width are scaled in the same steps.
    params.fractalLacunarity = 2.3f;
    const Noise plain = [&](const Point3& p, float, int) { return ostrel::BasisNoise(p, params); };
    const Noise filtered = [&](const Point3& p, float w, int) { return ostrel::BasisNoiseFiltered(p, w, params); };
    for (const Sum& s : kAllSums)
        for (const Point3& p : {Point3(0.3f, 0.7f, -1.9f), Point3(12.5f, -3.25f, 0.6f)}) {
            std::vector<Sample> log;
            EXPECT_EQ(s.plain(p, params), s.sum(p, params, Recorder(log, plain, 0))) << s.name;
            if (!s.filtered) continue;
            EXPECT_EQ(s.filtered(p, 0.4f, params), s.sum(p, params, Recorder(log, filtered, 0.4f))) << s.name;
        }
}

TEST(FractalSums, FilteredTwinsDropOctavesBeyondTheFilter) {
    // Width 1.4 keeps the first octave whole; the second, at width 2.8, is filtered away.
    NoiseParams params;
    params.levels = 2.0f;
    params.fractalLacunarity = 2.0f;
    const Point3 p(0.3f, 0.7f, -1.9f);
    const float n0 = ostrel::BasisNoise(p, params);
    ASSERT_NE(n0, 0.0f);
    EXPECT_EQ(ostrel::FractalFiltered(p, 1.4f, params), (n0 + 1.0f) * 0.5f);
    EXPECT_EQ(ostrel::TurbulenceFiltered(p, 1.4f, params), std::fabs(n0));
    EXPECT_EQ(ostrel::FBmFiltered(p, 1.4f, params), (n0 + 1.0f) * 0.5f);
    EXPECT_EQ(ostrel::FBmTurbulenceFiltered(p, 1.4f, params), std::fabs(n0));
    // The unfiltered sum must differ, which shows that the second octave does contribute when no
    // filter removes it.
    EXPECT_NE(ostrel::FBm(p, params), (n0 + 1.0f) * 0.5f);
}

TEST(FractalSums, BandLimitedBasisScalesItsWidthWithThePoint) {
    NoiseParams params;
    Point3 p(0.3f, 0.7f, -1.9f);
    ostrel::Basis<ostrel::NoiseFunction::Perlin3D, true> basis(params, 0.9f);
    EXPECT_EQ(basis(p), ostrel::BasisNoiseFiltered(p, 0.9f, params));
    // 0.9 · 2.5 = 2.25 lies between 1.44 and 2.64, where the noise is fading, so a width left
    // unscaled would change the result. The call leaves the basis at width 0.9, from which Advance
    // then starts.
    EXPECT_EQ(basis(p, 2.5f), ostrel::BasisNoiseFiltered(p * 2.5f, 2.25f, params));
    basis.Advance(p, 2.5f);
    EXPECT_EQ(p, Point3(0.3f * 2.5f, 0.7f * 2.5f, -1.9f * 2.5f));
    EXPECT_EQ(basis(p), ostrel::BasisNoiseFiltered(p, 2.25f, params));
}

}  // namespace
