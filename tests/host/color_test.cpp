/*
 * Checks that clamping limits colour channels to 0 through 1, and that conversions between Color,
 * AColor and a packed RGB value carry the red, green and blue channels over.
 */
#include "host/color.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Color, ClampMinMaxBringsEveryChannelIntoTheUnitRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Color c(-0.5f, 0.25f, 7.0f);
    c.ClampMinMax();
    EXPECT_EQ(c, Color(0.0f, 0.25f, 1.0f));
    Color n(nan, 1.0f, 0.0f);
    n.ClampMinMax();
    EXPECT_EQ(n, Color(0.0f, 1.0f, 0.0f)) << "not-a-number must not survive a clamp";
    AColor a(2.0f, -1.0f, 0.5f, 3.0f);
    a.ClampMinMax();
    EXPECT_EQ(a, AColor(1.0f, 0.0f, 0.5f, 1.0f));
}

TEST(Color, ConversionsKeepTheChannels) {
    EXPECT_EQ(AColor(Color(0.1f, 0.2f, 0.3f)), AColor(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(Color(AColor(0.1f, 0.2f, 0.3f, 0.0f)), Color(0.1f, 0.2f, 0.3f));
    // Bytes are scaled by 1/255, so 51 becomes 51 / 255 = 0.2.
    EXPECT_EQ(Color(RGB(255, 0, 51)), Color(1.0f, 0.0f, 0.2f));
}

}  // namespace
