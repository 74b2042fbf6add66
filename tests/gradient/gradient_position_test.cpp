#include "gradient/gradient_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ostrel::test {
namespace {

namespace uvw = GradientUVW;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(GradientShape, ShapesAtHandPickedPoints) {
    const float corner = 1.0f - std::sqrt(2.0f);  // 1 - 2 * |(0.5, 0.5)|
    const struct {
        int shape;
        Point3 p;
        float want;
        float tol;
    } cases[] = {
        {uvw::Linear, {0.25f, 0.9f, 0.3f}, 0.25f, 0.0f},
        {uvw::Radial, {0.5f, 0.5f, 7.0f}, 1.0f, 0.0f},  // the centre, whatever z
        {uvw::Radial, {1.0f, 0.5f, 0.0f}, 0.0f, 0.0f},  // the circle of radius 0.5
        {uvw::Radial, {1.0f, 1.0f, 0.0f}, corner, 1e-6f},
        {uvw::Rectangle, {0.75f, 0.6f, 0.0f}, 0.5f, 1e-6f},
        {uvw::Tartan, {0.75f, 0.6f, 0.0f}, 0.8f, 1e-6f},
        {uvw::Diagonal, {0.3f, 0.3f, 0.0f}, 1.0f, 0.0f},
        {uvw::Diagonal, {1.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
        {uvw::Pong, {1.0f, 1.0f, 0.0f}, 1.0f, 1e-6f},  // 45 degrees
        {uvw::Pong, {0.0f, 1.0f, 0.0f}, 0.0f, 0.0f},
        {uvw::Pong, {1.0f, 0.0f, 0.0f}, 0.0f, 1e-6f},
        {uvw::Pong, {1.0f, std::sqrt(3.0f), 0.0f}, 2.0f / 3.0f, 1e-6f},  // 30 degrees from +y
        {uvw::Sweep, {0.0f, 1.0f, 0.0f}, 0.0f, 0.0f},
        {uvw::Sweep, {1.0f, 0.0f, 0.0f}, 1.0f, 1e-6f},
        {uvw::Sweep, {0.0f, -2.0f, 0.0f}, 2.0f, 1e-6f},
        {uvw::Spiral, {0.5001f, 1.0f, 0.0f}, 0.0f, 1e-3f},  // just right of the line above the centre
        {uvw::Spiral, {0.4999f, 1.0f, 0.0f}, 1.0f, 1e-3f},  // just left
        {uvw::Spiral, {1.0f, 0.5f, 0.0f}, 0.25f, 1e-6f},
        {uvw::Spherical, {0.5f, 0.5f, 1.0f}, 0.0f, 0.0f},
        {uvw::Box, {0.5f, 0.6f, 0.9f}, 0.2f, 1e-6f},  // z is the largest offset
        {uvw::Box, {0.5f, 0.5f, 0.5f}, 1.0f, 0.0f},
        {10, {0.3f, 0.3f, 0.3f}, 0.0f, 0.0f},  // unknown shape
        {-1, {0.3f, 0.3f, 0.3f}, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " at " << c.p.x << ", " << c.p.y << ", " << c.p.z);
        EXPECT_NEAR(GradientShape(c.shape, c.p), c.want, c.tol);
    }
}

// The angular shapes have a defined answer where their direction is zero: the zero vector stays
// zero, so the angle against +y is a right angle.
TEST(GradientShape, ZeroDirectionsAreDefined) {
    EXPECT_NEAR(GradientShape(uvw::Pong, Point3(0.0f, 0.0f, 3.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(GradientShape(uvw::Sweep, Point3(0.0f, 0.0f, 0.0f)), 1.0f, 1e-6f);
    EXPECT_NEAR(GradientShape(uvw::Spiral, Point3(0.5f, 0.5f, 0.0f)), 0.75f, 1e-6f);
}

TEST(GradientFresnel, TransmittanceAtTheLimits) {
    // Facing the viewer: 1 - ((n - 1) / (n + 1))^2.
    EXPECT_NEAR(FresnelTransmittance(1.0f, 1.6f), 1.0f - (0.6f / 2.6f) * (0.6f / 2.6f), 1e-6f);
    EXPECT_NEAR(FresnelTransmittance(-1.0f, 1.6f), 1.0f - (0.6f / 2.6f) * (0.6f / 2.6f), 1e-6f);
    EXPECT_NEAR(FresnelTransmittance(0.0f, 1.6f), 0.0f, 1e-6f);  // grazing
    // Equal indices transmit everything but at grazing incidence, where the incidences nearest
    // it, whose cosine squared vanishes beside 1 in single precision, transmit nothing.
    for (const float c : {1.0f, 0.5f, 0.01f}) EXPECT_NEAR(FresnelTransmittance(c, 1.0f), 1.0f, 1e-6f) << c;
    for (const float c : {1e-5f, 0.0f}) EXPECT_EQ(FresnelTransmittance(c, 1.0f), 0.0f) << c;
    // Transmittance falls towards grazing.
    EXPECT_GT(FresnelTransmittance(0.8f, 1.6f), FresnelTransmittance(0.3f, 1.6f));
    // A normal longer than 1 or an index below 1 stays a number in [0, 1].
    for (const auto& [c, ior] : {std::pair{1.5f, 1.6f}, std::pair{0.1f, 0.5f}}) {
        const float t = FresnelTransmittance(c, ior);
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 1.0f);
    }
}

TEST(GradientRange, LoopModes) {
    const struct {
        int loop;
        float min, max, pos;
        bool colour;
        float want;
    } cases[] = {
        {RangeLoop::Stretch, 0.0f, 1.0f, -0.5f, true, -0.5f},  // no clamping
        {RangeLoop::Stretch, 2.0f, 4.0f, 5.0f, true, 1.5f},
        {RangeLoop::Tile, 2.0f, 4.0f, 5.0f, true, 0.5f},
        {RangeLoop::Tile, 2.0f, 4.0f, 1.0f, true, 0.5f},
        {RangeLoop::Tile, 2.0f, 4.0f, 6.0f, true, 0.0f},
        {RangeLoop::Mirror, 2.0f, 4.0f, 5.0f, true, 0.5f},
        {RangeLoop::Mirror, 2.0f, 4.0f, 6.5f, true, 0.25f},
        {RangeLoop::Mirror, 2.0f, 4.0f, 0.5f, true, 0.75f},  // u = -0.75 mirrors about 0
        {RangeLoop::Mirror, 0.0f, 1.0f, 3e9f, true, 0.0f},   // far out: an even number of folds
        {RangeLoop::None, 2.0f, 4.0f, 5.0f, false, 0.0f},
        {RangeLoop::None, 2.0f, 4.0f, 3.0f, true, 0.5f},
        {RangeLoop::None, 2.0f, 4.0f, 4.0f, true, 1.0f},
        {RangeLoop::None, 0.0f, 1.0f, kNaN, false, 0.0f},
        {4, 0.0f, 1.0f, 0.5f, false, 0.0f},  // unknown modes have no colour
        {-1, 0.0f, 1.0f, 0.5f, false, 0.0f},
        // An empty range is a step at its one value.
        {RangeLoop::Stretch, 0.5f, 0.5f, 0.5f, true, 0.0f},
        {RangeLoop::Stretch, 0.5f, 0.5f, 0.7f, true, 1.0f},
        {RangeLoop::Tile, 0.5f, 0.5f, 0.7f, true, 0.0f},
        {RangeLoop::None, 0.5f, 0.5f, 0.2f, true, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " range " << c.min << ".." << c.max << " pos " << c.pos);
        float pos = c.pos;
        ASSERT_EQ(ApplyRange(pos, c.min, c.max, c.loop), c.colour);
        if (c.colour) {
            EXPECT_FLOAT_EQ(pos, c.want);
        }
    }
}

// Tile and Mirror always land in [0, 1] for finite input, which is what the ramp shows.
TEST(GradientRange, TileAndMirrorStayInTheUnitRange) {
    for (const int loop : {RangeLoop::Tile, RangeLoop::Mirror}) {
        for (float pos = -37.3f; pos < 37.3f; pos += 0.173f) {
            float u = pos;
            ASSERT_TRUE(ApplyRange(u, -1.5f, 2.25f, loop));
            ASSERT_GE(u, 0.0f) << pos;
            ASSERT_LE(u, 1.0f) << pos;
        }
    }
}

}  // namespace
}  // namespace ostrel::test
