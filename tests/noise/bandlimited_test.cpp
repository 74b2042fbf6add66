/*
 * Pins down how the filtered noises depend on the filter width by comparing each with its plain
 * counterpart at the same points. Up to a width of 1.44 the two must agree in every bit, from 2.64
 * on the filtered value must be zero, and in between it must shrink along a smooth step. The
 * variant table brings the 2D, 3D and 4D functions to one signature, and the seeded sample list
 * gives every variant the same points.
 */
#include "noise/bandlimited.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "noise/lattice.h"

namespace {

using namespace ostrel;

struct Variant {
    const char* name;
    float (*filtered)(float x, float y, float z, float w, float width);
    float (*plain)(float x, float y, float z, float w);
};

const Variant kVariants[] = {
    {"Perlin2D", [](float x, float y, float, float, float width) { return Perlin2DFiltered(x, y, width); },
     [](float x, float y, float, float) { return Perlin2D(x, y); }},
    {"Perlin3D", [](float x, float y, float z, float, float width) { return Perlin3DFiltered(x, y, z, width); },
     [](float x, float y, float z, float) { return Perlin3D(x, y, z); }},
    {"Perlin4D", Perlin4DFiltered, Perlin4D},
    {"Simplex2D", [](float x, float y, float, float, float width) { return Simplex2DFiltered(x, y, width); },
     [](float x, float y, float, float) { return Simplex2D(x, y); }},
    {"Simplex3D", [](float x, float y, float z, float, float width) { return Simplex3DFiltered(x, y, z, width); },
     [](float x, float y, float z, float) { return Simplex3D(x, y, z); }},
    {"Simplex4D", Simplex4DFiltered, Simplex4D},
};

struct Sample {
    float x, y, z, w;
};

std::vector<Sample> Samples() {
    std::mt19937 generator(4242u);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    std::vector<Sample> samples(200);
    // A braced list is evaluated left to right, so each point takes its draws in the order x, y,
    // z, w; function arguments would have no such fixed order.
    for (Sample& s : samples) s = {coordinate(generator), coordinate(generator), coordinate(generator), coordinate(generator)};
    return samples;
}

TEST(BandLimitedNoise, NarrowFiltersGiveThePlainNoiseExactly) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Zero, negative and NaN widths count as no filter at all. The last entry sits on the lower
    // border, where 1.44 · 5/6 - 1.2 = 0 and the fade has not begun.
    const float widths[] = {0.0f, -0.0f, -3.0f, -std::numeric_limits<float>::infinity(), kNaN, 0.5f, 1.0f, 1.44f};
    for (const Variant& v : kVariants)
        for (const Sample& s : Samples())
            for (const float width : widths)
                ASSERT_EQ(std::bit_cast<std::uint32_t>(v.filtered(s.x, s.y, s.z, s.w, width)),
                          std::bit_cast<std::uint32_t>(v.plain(s.x, s.y, s.z, s.w)))
                    << v.name << " width " << width;
}

TEST(BandLimitedNoise, WideFiltersGiveZero) {
    // At 2.64 the fade parameter reaches 2.64 · 5/6 - 1.2 = 1. Comparing with the bits 0u also
    // rules out a negative zero.
    const float widths[] = {2.64f, 3.0f, 1000.0f, std::numeric_limits<float>::infinity()};
    for (const Variant& v : kVariants)
        for (const Sample& s : Samples())
            for (const float width : widths)
                ASSERT_EQ(std::bit_cast<std::uint32_t>(v.filtered(s.x, s.y, s.z, s.w, width)), 0u)
                    << v.name << " width " << width;
}

TEST(BandLimitedNoise, BetweenTheNoiseFadesAlongASmoothStep) {
    // The fade re-derived in double precision: t = width·5/6 - 1.2, fade = t²(3 - 2t).
    for (const Variant& v : kVariants) {
        for (const Sample& s : Samples()) {
            const float plain = v.plain(s.x, s.y, s.z, s.w);
            // Starting from the unfiltered magnitude makes the first step check that the filter
            // does not amplify.
            float previous = std::abs(plain);
            for (float width = 1.45f; width < 2.7f; width += 0.01f) {
                const float filtered = v.filtered(s.x, s.y, s.z, s.w, width);
                ASSERT_FALSE(std::signbit(filtered) != std::signbit(plain) && filtered != 0.0f) << v.name;
                ASSERT_LE(std::abs(filtered), previous) << v.name << " width " << width;
                previous = std::abs(filtered);
                const double t = static_cast<double>(width) * (5.0 / 6.0) - 1.2;
                const double fade = t * t * (3.0 - 2.0 * t);
                // Near 2.633 the result drops to zero at once instead of following the curve, so
                // the formula is checked only below that.
                if (width < 2.63f) {
                    ASSERT_NEAR(filtered, plain * (1.0 - fade), 1e-5) << v.name << " width " << width;
                }
            }
        }
    }
}

TEST(BandLimitedNoise, CutOffLiesNearWidth2633) {
    // At 2.62 the fade is still below 0.9999 and the noise survives, scaled down to about 1e-4.
    int survivors = 0;
    for (const Variant& v : kVariants)
        for (const Sample& s : Samples()) {
            const float plain = v.plain(s.x, s.y, s.z, s.w);
            if (plain != 0.0f && v.filtered(s.x, s.y, s.z, s.w, 2.62f) != 0.0f) ++survivors;
            // Here t = 2.635 · 5/6 - 1.2 ≈ 0.9958 and the fade is about 0.99995, past the cut-off,
            // so the noise is exactly zero.
            EXPECT_EQ(v.filtered(s.x, s.y, s.z, s.w, 2.635f), 0.0f) << v.name;
        }
    // Six variants times 200 points make 1200 candidates; the margin leaves room for points where
    // the plain noise itself is zero.
    EXPECT_GT(survivors, 1000);
}

}  // namespace
