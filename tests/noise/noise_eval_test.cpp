/*
 * Checks the noise evaluation layer by exact float comparison against values computed from the
 * individual noise functions or written out by hand. With builds the parameters for most cases,
 * and kPoints supplies the sample positions. The tests go from choosing a basis noise, through
 * remapping, thresholds and the final clamp, to octave counts, filter widths and coordinate modes.
 * Most properties are checked on both the plain and the filtered entry point, since the two must
 * agree when the footprint is zero.
 */
#include "noise/noise_eval.h"

#include "noise/bandlimited.h"
#include "noise/fractal.h"
#include "noise/lattice.h"
#include "noise/worley.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ostrel::FractalType;
using ostrel::NoiseFunction;
using ostrel::NoiseParams;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// No coordinate is a whole number: gradient noise is zero at lattice points, so there different
// noise functions would agree and a wrong choice would go unseen. Both signs occur.
const Point3 kPoints[] = {
    {0.3f, 0.7f, -1.9f}, {12.5f, -3.25f, 0.6f}, {-0.45f, 2.2f, 5.1f}, {100.1f, 0.01f, -7.7f},
};

NoiseParams With(int noiseFunction, int fractalType) {
    NoiseParams params;
    params.noiseFunction = noiseFunction;
    params.fractalType = fractalType;
    params.phase = 0.35f;
    params.wF2 = -0.4f;
    params.levels = 3.5f;
    params.fractalOffset = 0.6f;
    return params;
}

TEST(BasisNoise, ChoosesTheNoiseOfItsFunction) {
    // Both pointers take the params, though only the 4D noises (phase) and Worley use them, so
    // that one signature fits every row. The lambdas capture nothing and so convert to function
    // pointers.
    struct Case {
        NoiseFunction function;
        float (*plain)(const Point3&, const NoiseParams&);
        float (*filtered)(const Point3&, float, const NoiseParams&);
    };
    const Case cases[] = {
        {NoiseFunction::Perlin2D, [](const Point3& p, const NoiseParams&) { return ostrel::Perlin2D(p.x, p.y); },
         [](const Point3& p, float w, const NoiseParams&) { return ostrel::Perlin2DFiltered(p.x, p.y, w); }},
        {NoiseFunction::Perlin3D, [](const Point3& p, const NoiseParams&) { return ostrel::Perlin3D(p.x, p.y, p.z); },
         [](const Point3& p, float w, const NoiseParams&) { return ostrel::Perlin3DFiltered(p.x, p.y, p.z, w); }},
        {NoiseFunction::Perlin4D,
         [](const Point3& p, const NoiseParams& q) { return ostrel::Perlin4D(p.x, p.y, p.z, q.phase); },
         [](const Point3& p, float w, const NoiseParams& q) { return ostrel::Perlin4DFiltered(p.x, p.y, p.z, q.phase, w); }},
        {NoiseFunction::Simplex2D, [](const Point3& p, const NoiseParams&) { return ostrel::Simplex2D(p.x, p.y); },
         [](const Point3& p, float w, const NoiseParams&) { return ostrel::Simplex2DFiltered(p.x, p.y, w); }},
        {NoiseFunction::Simplex3D, [](const Point3& p, const NoiseParams&) { return ostrel::Simplex3D(p.x, p.y, p.z); },
         [](const Point3& p, float w, const NoiseParams&) { return ostrel::Simplex3DFiltered(p.x, p.y, p.z, w); }},
        {NoiseFunction::Simplex4D,
         [](const Point3& p, const NoiseParams& q) { return ostrel::Simplex4D(p.x, p.y, p.z, q.phase); },
         [](const Point3& p, float w, const NoiseParams& q) { return ostrel::Simplex4DFiltered(p.x, p.y, p.z, q.phase, w); }},
        // Worley noise has no band-limited form.
        {NoiseFunction::Worley, ostrel::WorleyNoise,
         [](const Point3& p, float, const NoiseParams& q) { return ostrel::WorleyNoise(p, q); }},
    };
    for (const Case& c : cases) {
        const NoiseParams params = With(static_cast<int>(c.function), 0);
        for (const Point3& p : kPoints) {
            EXPECT_EQ(ostrel::BasisNoise(p, params), c.plain(p, params)) << params.noiseFunction;
            // A width of 2 fades the band-limited noises part of the way.
            EXPECT_EQ(ostrel::BasisNoiseFiltered(p, 2.0f, params), c.filtered(p, 2.0f, params)) << params.noiseFunction;
        }
    }
}

TEST(EvalNoise, OutOfRangeChoicesGiveNeutralValues) {
    struct Case {
        int function, fractal;
        float expected;
    };
    // Functions run from 0 to 6 and fractal types from 0 to 7, so 7 and 8 are the first values
    // past each end. A bad function still passes through the remap, (0 + 1) * 0.5 = 0.5, while a
    // bad fractal type gives 0 directly, even when the function is bad too, as in the last row.
    const Case cases[] = {
        {7, 0, 0.5f}, {-1, 0, 0.5f}, {1000, 0, 0.5f},  // a basis of 0, remapped
        {1, 8, 0.0f}, {1, -1, 0.0f}, {7, 9, 0.0f},
    };
    for (const Case& c : cases)
        for (const Point3& p : kPoints) {
            const NoiseParams params = With(c.function, c.fractal);
            EXPECT_EQ(ostrel::EvalNoise(p, params), c.expected) << c.function << " " << c.fractal;
            // Both derivatives have length 0.5, so the filtered path runs with a width above zero.
            EXPECT_EQ(ostrel::EvalNoiseFiltered(p, Point3(0.5f, 0.0f, 0.0f), Point3(0.0f, 0.5f, 0.0f), params), c.expected)
                << c.function << " " << c.fractal;
        }
    for (int function : {7, -3}) {
        EXPECT_EQ(ostrel::BasisNoise(kPoints[0], With(function, 0)), 0.0f);
        EXPECT_EQ(ostrel::BasisNoiseFiltered(kPoints[0], 0.5f, With(function, 0)), 0.0f);
    }
    // The sums then add zeros and their offsets: fBm of a zero basis is exactly 0.5.
    EXPECT_EQ(ostrel::EvalNoise(kPoints[0], With(7, static_cast<int>(FractalType::FBm))), 0.5f);
}

TEST(EvalNoise, ThresholdsApplyOnlyToAnIncreasingPair) {
    struct Case {
        float low, high;
        bool applies;
    };
    // Equal bounds count as not increasing, so {0.5, 0.5} leaves the value as it is, just like a
    // reversed pair.
    const Case cases[] = {
        {0.2f, 0.8f, true}, {0.45f, 0.55f, true}, {0.0f, 1.0f, true},
        {0.5f, 0.5f, false}, {0.8f, 0.2f, false}, {1.0f, 0.0f, false},
        {kNaN, 0.5f, true},  // a pair with a NaN is not ordered, so threshold sees it
    };
    for (const Case& c : cases)
        for (const Point3& p : kPoints) {
            NoiseParams params = With(static_cast<int>(NoiseFunction::Perlin3D), 0);
            params.thresholdLow = c.low;
            params.thresholdHigh = c.high;
            // Maps the basis from [-1, 1] to [0, 1]: -1 becomes 0, 0 becomes 0.5.
            const float v = (ostrel::Perlin3D(p.x, p.y, p.z) + 1.0f) * 0.5f;
            float expected = c.applies ? threshold(v, c.low, c.high) : v;
            // The order of this test matters for NaN: NaN >= 0 is false, so an undefined value
            // ends as 0, while 1.2 becomes 1 and -0.1 becomes 0.
            expected = expected >= 0.0f ? std::fmin(expected, 1.0f) : 0.0f;
            EXPECT_EQ(ostrel::EvalNoise(p, params), expected) << c.low << " " << c.high;
            EXPECT_EQ(ostrel::EvalNoiseFiltered(p, Point3(), Point3(), params), expected) << c.low << " " << c.high;
        }
}

TEST(EvalNoise, ClampsInfiniteAndUndefinedSums) {
    struct Case {
        const char* what;
        NoiseParams params;
        float expected;
    };
    const int worley = static_cast<int>(NoiseFunction::Worley);
    // Worley noise divides its weighted sum by the spread. With spread 0, a positive sum gives
    // +infinity, clamped to 1, a negative one -infinity, clamped to 0, and 0/0 gives NaN, which
    // must also end as 0. Fields not named in an initializer keep their defaults.
    const Case cases[] = {
        {"worley spread 0", {.noiseFunction = worley, .worleySpread = 0, .wF1 = 1}, 1.0f},
        {"negative weight over spread 0", {.noiseFunction = worley, .worleySpread = 0, .wF1 = -1}, 0.0f},
        {"zero over zero", {.noiseFunction = worley, .worleySpread = 0, .wF1 = 0}, 0.0f},
        {"ridges above 1", {.fractalType = static_cast<int>(FractalType::RidgedMultiFractal), .fractalOffset = 3}, 1.0f},
        {"infinite amplitude", {.fractalType = static_cast<int>(FractalType::FBm), .fractalH = 1, .fractalLacunarity = 0}, 0.0f},
    };
    for (const Case& c : cases)
        for (bool thresholds : {true, false}) {
            NoiseParams params = c.params;
            // An equal pair switches thresholding off, so the clamp has to handle the infinite or
            // NaN value without threshold running first.
            if (!thresholds) params.thresholdLow = params.thresholdHigh = 0.5f;
            EXPECT_EQ(ostrel::EvalNoise(kPoints[0], params), c.expected) << c.what << " thresholds " << thresholds;
            EXPECT_EQ(ostrel::EvalNoiseFiltered(kPoints[0], Point3(), Point3(), params), c.expected) << c.what;
        }
}

TEST(EvalNoise, AnyLevelsGiveADefinedValue) {
    // Every sum ends for every levels: NaN as no levels, huge ones as the cap, far negative ones
    // (whole numbers) as any negative whole number.
    struct Case {
        float levels, sameAs;
    };
    // The cap also drops the fraction: 100.5 gives the same as 64, not 64.5. 2147483648 is one
    // more than the largest 32-bit int, and converting such a float to int is undefined in C++, so
    // levels must be limited before any conversion. The -2 stands for any negative whole number.
    const Case cases[] = {
        {kNaN, 0}, {kInf, 64}, {1e30f, 64}, {2147483648.0f, 64}, {3e9f, 64}, {100.5f, 64},
        {-kInf, -2}, {-1e30f, -2}, {-2147483648.0f, -2}, {-3e9f, -2},
    };
    for (int type = 1; type <= 7; ++type)
        for (const Case& c : cases) {
            NoiseParams params = With(static_cast<int>(NoiseFunction::Simplex3D), type);
            // If both results were clamped to the same end of the range they would match whatever
            // the octave count, so gain and offset affect how much this comparison can tell.
            params.fractalGain = 0.5f;
            params.fractalOffset = 0.2f;
            params.levels = c.levels;
            const float v = ostrel::EvalNoise(kPoints[1], params);
            params.levels = c.sameAs;
            EXPECT_EQ(v, ostrel::EvalNoise(kPoints[1], params)) << "type " << type << " levels " << c.levels;
        }
}

TEST(EvalNoiseFiltered, ZeroFootprintEqualsTheUnfilteredNoise) {
    // Covers every valid pair: 8 fractal types by 7 functions at 4 points, 224 exact comparisons.
    // Default-constructed derivatives give the zero footprint.
    for (int type = 0; type <= 7; ++type)
        for (int function = 0; function <= 6; ++function)
            for (const Point3& p : kPoints) {
                const NoiseParams params = With(function, type);
                EXPECT_EQ(ostrel::EvalNoiseFiltered(p, Point3(), Point3(), params), ostrel::EvalNoise(p, params))
                    << "type " << type << " function " << function;
            }
}

TEST(EvalNoiseFiltered, FiltersOverTheLongerDerivative) {
    // One octave of Perlin noise: a width of 2 fades it, a width of 1 leaves it whole.
    const NoiseParams params = With(static_cast<int>(NoiseFunction::Perlin3D), static_cast<int>(FractalType::None));
    for (const Point3& p : kPoints) {
        const float wide = (ostrel::Perlin3DFiltered(p.x, p.y, p.z, 2.0f) + 1.0f) * 0.5f;
        // Guards the expectations below: if a width of 2 changed nothing at this point, they would
        // pass even with the shorter derivative or no filtering.
        ASSERT_NE(wide, (ostrel::Perlin3D(p.x, p.y, p.z) + 1.0f) * 0.5f);
        // Lengths 2 and 1 must give width 2, not their sum or mean. The next check swaps which
        // argument is longer, so always using the first or the second would fail one of them.
        EXPECT_EQ(ostrel::EvalNoiseFiltered(p, Point3(0, 2, 0), Point3(1, 0, 0), params), wide);
        EXPECT_EQ(ostrel::EvalNoiseFiltered(p, Point3(1, 0, 0), Point3(0, 0, 2), params), wide);
        EXPECT_EQ(ostrel::EvalFractalFiltered(p, 2.0f, params), wide);
    }
}

// A width of 5 is well beyond the 2 that already fades Perlin noise, so any use of it would show
// as a difference from the plain sum.
TEST(EvalFractalFiltered, HeteroTerrainIgnoresTheWidth) {
    const NoiseParams params = With(static_cast<int>(NoiseFunction::Perlin3D), static_cast<int>(FractalType::HeteroTerrain));
    for (const Point3& p : kPoints)
        EXPECT_EQ(ostrel::EvalFractalFiltered(p, 5.0f, params), ostrel::HeteroTerrain(p, params));
}

TEST(ApplyUVWMode, RadialAndSphericalKeepOnlyTheDistance) {
    // Points with whole distances, so that every point of a circle or sphere maps exactly.
    const Point3 circle[] = {{3.0f, 4.0f, 1.5f}, {-4.0f, 3.0f, 1.5f}, {0.0f, -5.0f, 1.5f}, {5.0f, 0.0f, 1.5f}, {-3.0f, -4.0f, 1.5f}};
    // Each point has squared length 49, such as 4 + 9 + 36, so the distance is exactly 7 in float
    // and exact comparison holds.
    const Point3 sphere[] = {{2, 3, 6}, {-6, 2, 3}, {0, 0, -7}, {3, -6, -2}, {7, 0, 0}};
    const NoiseParams params = With(static_cast<int>(NoiseFunction::Perlin3D), static_cast<int>(FractalType::FBm));
    struct Case {
        ostrel::UVWMode mode;
        const Point3* points;
        Point3 image;
    };
    const Case cases[] = {
        {ostrel::UVWMode::Radial, circle, {5.0f, 0.0f, 1.5f}},
        {ostrel::UVWMode::Spherical, sphere, {7, 0, 0}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 5; ++i) {
            // ApplyUVWMode changes its argument in place, so it works on a copy.
            Point3 p = c.points[i];
            ostrel::ApplyUVWMode(p, static_cast<int>(c.mode));
            EXPECT_EQ(p, c.image) << i;
            EXPECT_EQ(ostrel::EvalNoise(p, params), ostrel::EvalNoise(c.image, params));
        }
    // Modes 3 and -1 lie outside the enum and must act like Normal. The point (-4, 3, 1.5) differs
    // from its Radial image (5, 0, 1.5), so an unwanted mapping would show.
    for (int mode : {static_cast<int>(ostrel::UVWMode::Normal), 3, -1}) {
        Point3 p = circle[1];
        ostrel::ApplyUVWMode(p, mode);
        EXPECT_EQ(p, circle[1]) << mode;
    }
}

}  // namespace
