#include "maps/wood_pattern.h"

#include "noise/lattice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace ostrel {
namespace {

// Planes of rings along x with every noise switched off: the ring value is then the profile of
// the fractional part of |x| alone, and gain 1.
WoodParams PlainLinear() {
    WoodParams w;
    w.woodType = static_cast<int>(WoodType::Linear);
    w.radialStr = 0.0f;
    w.trunkStr = 0.0f;
    w.widthVariation = 0.0f;
    w.angleStr = 0.0f;
    w.gainVariation = 0.0f;
    w.treshLow = 0.0f;
    w.treshHigh = 1.0f;
    w.skew = 0.5f;
    return w;
}

float Rings(const Point3& p, const WoodParams& w) {
    Point3 grain;
    return WoodRings(p, grain, w);
}

// The profile by hand: f = 0.25 is half way up the rising side of a ring peaking at 0.5, 0.75
// half way down; skew 0 falls from 1, skew 1 rises to 1; SmoothStep(0.5, 0, 1) = 0.5 and
// SmoothStep(0.25, 0, 1) = 0.15625.
TEST(WoodRings, ProfileOfOneRingByHand) {
    const struct {
        float x, skew, low, high, expected;
    } cases[] = {
        {2.25f, 0.5f, 0.0f, 1.0f, 0.5f},   {2.75f, 0.5f, 0.0f, 1.0f, 0.5f},   {-2.25f, 0.5f, 0.0f, 1.0f, 0.5f},
        {7.5f, 0.5f, 0.0f, 1.0f, 1.0f},    {7.0f, 0.5f, 0.0f, 1.0f, 0.0f},    {3.75f, 0.0f, 0.0f, 1.0f, 0.15625f},
        {3.0f, 0.0f, 0.0f, 1.0f, 1.0f},    {3.25f, 1.0f, 0.0f, 1.0f, 0.15625f}, {3.5f, 1.0f, 0.0f, 1.0f, 0.5f},
        // Equal thresholds: a hard step, 1 only where the profile exceeds them.
        {4.3f, 1.0f, 0.5f, 0.5f, 0.0f},    {4.5f, 1.0f, 0.5f, 0.5f, 0.0f},    {4.7f, 1.0f, 0.5f, 0.5f, 1.0f},
        // Thresholds narrow the ramp: profile 0.5 between 0.25 and 0.75 is its middle.
        {5.25f, 0.5f, 0.25f, 0.75f, 0.5f}, {5.1f, 0.5f, 0.25f, 0.75f, 0.0f},
    };
    for (const auto& c : cases) {
        WoodParams w = PlainLinear();
        w.skew = c.skew;
        w.treshLow = c.low;
        w.treshHigh = c.high;
        EXPECT_FLOAT_EQ(Rings(Point3(c.x, 1.5f, -8.0f), w), c.expected) << c.x << " skew " << c.skew;
    }
}

TEST(WoodRings, RadialWoodMeasuresTheDistanceFromTheZAxis) {
    WoodParams w = PlainLinear();
    w.woodType = static_cast<int>(WoodType::Radial);
    // 6.15² + 8.2² = 10.25²: f = 0.25.
    EXPECT_FLOAT_EQ(Rings(Point3(6.15f, 8.2f, 3.0f), w), 0.5f);
    EXPECT_FLOAT_EQ(Rings(Point3(0.0f, -10.25f, -40.0f), w), 0.5f);
    EXPECT_FLOAT_EQ(Rings(Point3(0.0f, 0.0f, 100.0f), w), 0.0f);  // the centre starts a ring
}

// Perlin and Simplex wood: 30 rings per unit of noise at a twentieth of the point, seeded.
TEST(WoodRings, NoiseWoodsRingTheLevelsOfA4DNoise) {
    WoodParams w = PlainLinear();
    w.skew = 1.0f;  // S = f
    w.treshLow = 0.0f;
    w.treshHigh = 1.0f;
    const Point3 p(13.0f, -27.0f, 5.5f);
    const float perlin = 30.0f * Perlin4D(0.65f, -1.35f, 0.275f, w.randomSeed - 7.1f) + 30.0f;
    const float simplex = 30.0f * Simplex4D(0.65f, -1.35f, 0.275f, w.randomSeed + 3.15f) + 30.0f;
    const auto value = [](float d) { return SmoothStep(d - std::trunc(d), 0.0f, 1.0f); };
    w.woodType = static_cast<int>(WoodType::Perlin);
    EXPECT_NEAR(Rings(p, w), value(perlin), 1e-4f);
    w.woodType = static_cast<int>(WoodType::Simplex);
    EXPECT_NEAR(Rings(p, w), value(simplex), 1e-4f);
}

// A damaged type measures a distance of 0: with skew 0 every point is the start of a full ring.
TEST(WoodRings, UnknownTypeMeasuresNoDistance) {
    WoodParams w = PlainLinear();
    w.skew = 0.0f;
    for (const int type : {-1, 4, 1000}) {
        w.woodType = type;
        for (const Point3& p : {Point3(0.3f, 7.0f, 1.0f), Point3(-55.5f, 2.0f, 9.0f)}) EXPECT_EQ(Rings(p, w), 1.0f) << type;
    }
}

// The radial noise moves x first and then y from the moved x; the trunk wobble moves both by a
// function of z; the grain point takes half of the wobble.
TEST(WoodRings, DisplacementsAndGrainPoint) {
    WoodParams w = PlainLinear();
    w.radialStr = 2.0f;
    w.trunkStr = 3.0f;
    const Point3 p(4.0f, -6.0f, 25.0f);
    const float s = w.randomSeed;
    const float x1 = p.x + 2.0f * Simplex4D(0.1f * p.x, 0.1f * p.y, 0.01f * p.z, s - 1.125f);
    const float y1 = p.y + 2.0f * Simplex4D(0.1f * x1, 0.1f * p.y, 0.01f * p.z, s + 1.125f);
    const float theta = 3.1415927f * Simplex2D(0.04f * p.z, s + 3.0f);
    const float a = Simplex2D(0.04f * p.z, s - 5.5f);
    const float x2 = x1 + std::cos(theta) * a * 3.0f;
    const float y2 = y1 + std::sin(theta) * a * 3.0f;
    ASSERT_GT(std::abs(x2 - p.x), 0.05f);  // the point really moves here
    ASSERT_GT(std::abs(y2 - y1), 0.05f);

    Point3 grain(99.0f, 99.0f, 99.0f);
    const float value = WoodRings(p, grain, w);
    EXPECT_FLOAT_EQ(grain.x, (x1 + x2) * 0.5f);
    EXPECT_FLOAT_EQ(grain.y, (y1 + y2) * 0.5f);
    EXPECT_EQ(grain.z, p.z);
    const float f = std::abs(x2) - std::trunc(std::abs(x2));
    const float profile = f < 0.5f ? f / 0.5f : 2.0f - (1.0f + (f - 0.5f) / 0.5f);
    EXPECT_NEAR(value, SmoothStep(profile, 0.0f, 1.0f), 1e-4f);
}

// Width noise shifts the distance by widthVariation·Simplex1D(2·seed + d); a distance pushed
// below 0 gives f in (-1, 0] and a ring value of 0.
TEST(WoodRings, WidthVariationAndNegativeDistances) {
    WoodParams w = PlainLinear();
    w.skew = 1.0f;
    w.widthVariation = 0.5f;
    const float d0 = 8.2f;
    const float d = d0 + 0.5f * Simplex1D(2.0f * w.randomSeed + d0);
    EXPECT_NEAR(Rings(Point3(d0, 0.0f, 0.0f), w), SmoothStep(d - std::trunc(d), 0.0f, 1.0f), 1e-5f);

    w.widthVariation = 5.0f;
    w.treshLow = 0.3f;
    int negatives = 0;
    for (float seed = 0.0f; seed < 20.0f; seed += 0.37f) {
        w.randomSeed = seed;
        const float shifted = 0.1f + 5.0f * Simplex1D(2.0f * seed + 0.1f);
        if (shifted >= 0.0f) continue;
        ++negatives;
        EXPECT_EQ(Rings(Point3(0.1f, 0.0f, 0.0f), w), 0.0f) << seed;
    }
    EXPECT_GT(negatives, 3);
}

// The angular noise acts in full beyond angleRad and along the cubic inside it.
TEST(WoodRings, AngularNoiseFadesTowardsTheCentre) {
    WoodParams w = PlainLinear();
    w.skew = 1.0f;
    w.angleStr = 0.4f;
    w.angleRad = 10.0f;
    for (const float x : {4.3f, 12.6f}) {
        const Point3 p(x, 2.0f, -3.0f);
        const float a = Perlin4D(x, 2.0f, 0.5f * -3.0f, w.randomSeed + 10.6f);
        const float m = std::min(10.0f, x);
        const float d = x + SmoothCubic(m / 10.0f) * a * 0.4f;
        EXPECT_NEAR(Rings(p, w), SmoothStep(d - std::trunc(d), 0.0f, 1.0f), 1e-5f) << x;
    }
    // An angular radius of 0, which a parameter map can reach, gives 0 everywhere.
    w.angleRad = 0.0f;
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    for (int i = 0; i < 64; ++i) {
        const Point3 p(coordinate(random), coordinate(random), coordinate(random));
        EXPECT_EQ(Rings(p, w), 0.0f);
        EXPECT_EQ(Rings(p, WoodParams{.angleRad = 0.0f}), 0.0f);
    }
}

// Each ring draws one gain from its number and the seed: shared across the ring, spread over
// [0, 1] at full variation.
TEST(WoodRings, GainPerRing) {
    WoodParams w = PlainLinear();
    w.treshLow = w.treshHigh = -1.0f;  // G = 1: the value is the gain
    w.gainVariation = 1.0f;
    float low = 1.0f, high = 0.0f;
    for (int ring = 0; ring < 200; ++ring) {
        const float r = static_cast<float>(ring);
        const float gain = Rings(Point3(r + 0.2f, 0.0f, 0.0f), w);
        EXPECT_EQ(Rings(Point3(r + 0.7f, 5.0f, 9.0f), w), gain) << ring;
        EXPECT_FLOAT_EQ(gain, (Simplex1D((r + w.randomSeed) * 314.134f) + 1.0f) * 0.5f) << ring;
        low = std::min(low, gain);
        high = std::max(high, gain);
    }
    EXPECT_LT(low, 0.15f);
    EXPECT_GT(high, 0.85f);
    w.gainVariation = 0.0f;
    for (int ring = 0; ring < 20; ++ring) EXPECT_EQ(Rings(Point3(ring + 0.5f, 0.0f, 0.0f), w), 1.0f);
}

// A new map's record over many points: values in [0, 1], the same every time.
TEST(WoodRings, DefaultRecordStaysInRangeAndIsDeterministic) {
    const WoodParams w;
    std::mt19937 random(11u);
    std::uniform_real_distribution<float> coordinate(-200.0f, 200.0f);
    const Point3 d(0.3f, 0.0f, 0.1f), e(0.0f, 0.2f, 0.0f);
    for (int type = 0; type < 4; ++type) {
        WoodParams typed = w;
        typed.woodType = type;
        for (int i = 0; i < 500; ++i) {
            const Point3 p(coordinate(random), coordinate(random), coordinate(random));
            Point3 g1, g2;
            const float v = WoodRings(p, g1, typed);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            EXPECT_EQ(WoodRings(p, g2, typed), v);
            EXPECT_EQ(g1, g2);
            const float f = WoodRingsFiltered(p, d, e, g2, typed);
            EXPECT_GE(f, 0.0f);
            EXPECT_LE(f, 1.0f);
        }
    }
    // Points that are not numbers still answer a value in range.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float v = Rings(Point3(nan, 1.0f, nan), w);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
}

// The sub-samples lie on a regular grid over the footprint: with a hard step at 0.5 on rising
// rings, the share of sub-samples past the middle of their ring, counted by hand.
TEST(WoodRingsFiltered, AveragesAGridOverTheFootprint) {
    WoodParams w = PlainLinear();
    w.skew = 1.0f;
    w.treshLow = w.treshHigh = 0.5f;
    const struct {
        float x;
        int samples;
        float expected;
    } cases[] = {
        // Sub-samples at x - 0.125 + (i + 0.5)/4 · 0.25.
        {10.6f, 4, 1.0f},
        {10.4f, 4, 0.0f},
        {10.5f, 4, 0.5f},  // 10.40625, 10.46875 | 10.53125, 10.59375
        {10.5f, 2, 0.5f},  // 10.4375 | 10.5625
        {10.5f, 1, 0.0f},  // the centre itself, exactly at the step
    };
    const Point3 dpdx(0.25f, 0.0f, 0.0f), dpdy(0.0f, 3.0f, 0.0f);
    for (const auto& c : cases) {
        w.samples = c.samples;
        Point3 grain;
        EXPECT_FLOAT_EQ(WoodRingsFiltered(Point3(c.x, 0.0f, 0.0f), dpdx, dpdy, grain, w), c.expected)
            << c.x << " " << c.samples;
    }
}

TEST(WoodRingsFiltered, NoSamplesGiveZeroButStillTheGrainPoint) {
    WoodParams w;
    const Point3 p(3.0f, 4.0f, 5.0f), d(0.01f, 0.0f, 0.0f);
    Point3 plain, filtered;
    WoodRings(p, plain, w);
    for (const int samples : {0, -3}) {
        w.samples = samples;
        filtered = Point3(0.0f, 0.0f, 0.0f);
        EXPECT_EQ(WoodRingsFiltered(p, d, d, filtered, w), 0.0f);
        EXPECT_EQ(filtered, plain);  // a footprint this small filters nothing away
    }
}

// One sub-sample over a tiny footprint is the plain ring value for the woods whose angular noise
// both functions take at the wobbled point; Perlin and Simplex wood take it unscaled when
// filtered.
TEST(WoodRingsFiltered, OneSampleOverATinyFootprintIsThePlainValue) {
    WoodParams w;
    w.samples = 1;
    w.angleStr = 2.0f;
    const Point3 d(1e-4f, 0.0f, 0.0f), e(0.0f, 1e-4f, 0.0f);
    std::mt19937 random(3u);
    std::uniform_real_distribution<float> coordinate(-80.0f, 80.0f);
    int differing = 0;
    for (int type = 0; type < 4; ++type) {
        w.woodType = type;
        for (int i = 0; i < 100; ++i) {
            const Point3 p(coordinate(random), coordinate(random), coordinate(random));
            Point3 g;
            const float plain = Rings(p, w), filtered = WoodRingsFiltered(p, d, e, g, w);
            if (type == 0 || type == 3) {
                EXPECT_EQ(filtered, plain) << type << " " << i;
            } else if (filtered != plain) {
                ++differing;
            }
        }
    }
    EXPECT_GT(differing, 100);
}

// A wide footprint band-limits the displacements away: the filtered value is then that of the
// undisplaced point.
TEST(WoodRingsFiltered, WideFootprintDropsTheDisplacements) {
    WoodParams w = PlainLinear();
    w.radialStr = 5.0f;
    w.trunkStr = 5.0f;
    w.samples = 1;
    const Point3 p(6.3f, 1.0f, 2.0f);
    // A footprint of 100 along z: widths of 10 and 4 for the radial noise and the trunk wobble.
    const Point3 zero(0.0f, 0.0f, 0.0f), wide(0.0f, 0.0f, 100.0f);
    Point3 grain;
    EXPECT_NEAR(WoodRingsFiltered(p, zero, wide, grain, w), SmoothStep(0.6f, 0.0f, 1.0f), 1e-5f);  // f = 0.3
    EXPECT_EQ(grain, p);
}

// Four octaves of Perlin noise at doubling frequency, the z axis stretched twenty times, then a
// smooth step from 1 - amount to 1.
TEST(WoodGrain, OctaveSumAndStep) {
    const Point3 g(1.3f, -2.1f, 40.0f);
    const float f = 5.0f;
    float sum = 0.0f, weight = 1.0f;
    Point3 q(f * g.x, f * g.y, 0.05f * f * g.z);
    for (int i = 0; i < 4; ++i, weight *= 0.70710677f, q = q * 2.0f) sum += weight * Perlin3D(q.x, q.y, q.z);
    const float value = 0.25f * sum + 0.75f;
    EXPECT_FLOAT_EQ(WoodGrain(g, 0.2f, f), SmoothStep(value, 0.8f, 1.0f));
    EXPECT_FLOAT_EQ(WoodGrain(g, 0.6f, f), SmoothStep(value, 0.4f, 1.0f));

    std::mt19937 random(5u);
    std::uniform_real_distribution<float> coordinate(-30.0f, 30.0f);
    for (int i = 0; i < 200; ++i) {
        const Point3 p(coordinate(random), coordinate(random), coordinate(random));
        const float hard = WoodGrain(p, 0.0f, 5.0f);  // a hard step at 1
        EXPECT_TRUE(hard == 0.0f || hard == 1.0f) << hard;
        for (const float amount : {0.2f, 1.0f, 3.0f}) {
            const float v = WoodGrain(p, amount, 5.0f);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
    // Amount 1 puts the lower edge at 0: the grain shows even where the octave sum is 0.
    EXPECT_GT(WoodGrain(Point3(0.0f, 0.0f, 0.0f), 1.0f, 5.0f), 0.0f);
}

}  // namespace
}  // namespace ostrel
