/*
 * Feeds single coordinates through ApplyTiling and checks both results: whether the point is
 * accepted, and the value left in the argument, which is changed in place. One table drives the
 * parameterised test, and the rounding case of Tile has a test of its own.
 */
#include "framework/tiling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace ostrel;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct TilingCase {
    int mode;
    float in;
    bool accepted;
    // Also checked for refused input, which must come back unchanged.
    float out;  // NaN: the result must be not-a-number
};

class TilingModes : public ::testing::TestWithParam<TilingCase> {};

TEST_P(TilingModes, MapOneCoordinate) {
    const TilingCase c = GetParam();
    float x = c.in;
    EXPECT_EQ(ApplyTiling(c.mode, x), c.accepted);
    // NaN compares unequal to everything, itself included, so it needs its own check.
    if (std::isnan(c.out)) EXPECT_TRUE(std::isnan(x)) << x;
    else EXPECT_FLOAT_EQ(x, c.out);
}

// Mirror repeats every 2 units: 1.25 folds back to 0.75, 2.25 gives 0.25. Stretch clamps and turns
// NaN into 0, while None refuses NaN. An unknown mode such as 17 behaves like Continue.
INSTANTIATE_TEST_SUITE_P(
    Table, TilingModes,
    ::testing::Values(TilingCase{TilingMode::Continue, -7.5f, true, -7.5f},
                      TilingCase{TilingMode::Continue, kNaN, true, kNaN},
                      TilingCase{TilingMode::Stretch, -3.0f, true, 0.0f},
                      TilingCase{TilingMode::Stretch, 7.0f, true, 1.0f},
                      TilingCase{TilingMode::Stretch, 0.4f, true, 0.4f},
                      TilingCase{TilingMode::Stretch, kNaN, true, 0.0f},
                      TilingCase{TilingMode::Tile, -0.25f, true, 0.75f},
                      TilingCase{TilingMode::Tile, 1.25f, true, 0.25f},
                      TilingCase{TilingMode::Tile, 3.0f, true, 0.0f},
                      TilingCase{TilingMode::Tile, -2.0f, true, 0.0f},
                      TilingCase{TilingMode::Tile, kNaN, true, kNaN},
                      TilingCase{TilingMode::Mirror, 1.25f, true, 0.75f},
                      TilingCase{TilingMode::Mirror, 2.25f, true, 0.25f},
                      TilingCase{TilingMode::Mirror, -0.25f, true, 0.25f},
                      TilingCase{TilingMode::Mirror, -1.25f, true, 0.75f},
                      TilingCase{TilingMode::Mirror, kNaN, true, kNaN},
                      TilingCase{TilingMode::None, 0.0f, true, 0.0f},
                      TilingCase{TilingMode::None, 1.0f, true, 1.0f},
                      TilingCase{TilingMode::None, 1.0001f, false, 1.0001f},
                      TilingCase{TilingMode::None, -0.0001f, false, -0.0001f},
                      TilingCase{TilingMode::None, kNaN, false, kNaN},
                      TilingCase{17, 5.5f, true, 5.5f}));

TEST(Tiling, TinyNegativeTilesToExactlyOne) {
    // The documented single-precision corner of Tile: -1e-9 + 1 rounds to 1.
    float x = -1e-9f;
    EXPECT_TRUE(ApplyTiling(TilingMode::Tile, x));
    // An exact comparison, since EXPECT_FLOAT_EQ would also accept the floats just below 1.
    // Callers of Tile must therefore allow for 1 itself.
    EXPECT_EQ(x, 1.0f);
}

}  // namespace
