#include "gradient/gradient_ramp.h"

#include "fixtures/constant_map.h"
#include "fixtures/fake_shade_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace ostrel::test {
namespace {

namespace gi = GradientInterpolation;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

AColor Grey(float g) { return AColor(g, g, g, 1.0f); }

void ExpectColor(const AColor& c, const AColor& want, float tol = 1e-6f) {
    EXPECT_NEAR(c.r, want.r, tol);
    EXPECT_NEAR(c.g, want.g, tol);
    EXPECT_NEAR(c.b, want.b, tol);
    EXPECT_NEAR(c.a, want.a, tol);
}

// A ramp whose keys (after the two ends) lie at the given positions, key k in grey k / 10.
GradientRamp RampWith(std::initializer_list<float> inner, int mode = gi::Linear) {
    GradientRamp ramp(nullptr);
    int number = 2;
    for (const float pos : inner) {
        ramp.SetKey(number, pos, Grey(static_cast<float>(number) / 10.0f), nullptr);
        ++number;
    }
    ramp.SortKeys();
    ramp.interpolation = mode;
    return ramp;
}

TEST(GradientRamp, NewRampRunsFromOpaqueBlackToOpaqueWhite) {
    GradientRamp ramp(nullptr);
    ASSERT_EQ(ramp.count(), 2);
    EXPECT_EQ(ramp.selected, 0);
    EXPECT_EQ(ramp.interpolation, gi::Linear);
    const struct {
        float t;
        AColor want;
    } cases[] = {
        {-2.0f, Grey(0.0f)}, {0.0f, Grey(0.0f)},  {kNaN, Grey(0.0f)},
        {0.5f, Grey(0.5f)},  {1.0f, Grey(1.0f)},  {7.0f, Grey(1.0f)},
        {std::numeric_limits<float>::infinity(), Grey(1.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectColor(ramp.GetKeyColor(c.t), c.want);
    }
    // Smooth: w = 0.25 becomes 0.25^2 * (3 - 0.5) = 0.15625.
    ramp.interpolation = gi::Smooth;
    ExpectColor(ramp.GetKeyColor(0.25f), Grey(0.15625f));
}

TEST(GradientRamp, ResetBringsBackTheDefaultKeysAndKeepsSelectionAndMode) {
    GradientRamp ramp = RampWith({0.3f, 0.6f}, gi::SolidLeft);
    ramp.selected = 3;
    ramp.Reset();
    ASSERT_EQ(ramp.count(), 2);
    EXPECT_EQ(ramp.numbers[0], 0);
    EXPECT_EQ(ramp.numbers[1], 1);
    EXPECT_EQ(ramp.selected, 3);
    EXPECT_EQ(ramp.interpolation, gi::SolidLeft);
}

TEST(GradientRamp, EqualPositionsBlendFromTheLaterKey) {
    // Entries: key 0 at 0, key 2 at 0.5 (grey 0.2), key 3 at 0.5 (grey 0.3), key 1 at 1.
    GradientRamp ramp = RampWith({0.5f, 0.5f});
    ASSERT_EQ(ramp.numbers, (std::vector<int>{0, 2, 3, 1}));
    // At 0.5 the first entry right of t is key 1, its left neighbour key 3 at weight 0.
    ExpectColor(ramp.GetKeyColor(0.5f), Grey(0.3f));
    // Just below, key 0 and key 2 blend at weight 0.4999 / 0.5.
    const float w = 0.4999f / 0.5f;
    ExpectColor(ramp.GetKeyColor(0.4999f), Grey(0.2f * w), 1e-6f);
}

TEST(GradientRamp, SolidModesPickOneKey) {
    // Keys 0 at 0 (black), 2 at 0.4 (grey 0.2), 1 at 1 (white).
    const struct {
        int mode;
        float t;
        float want;
    } cases[] = {
        {gi::SolidLeft, 0.4f, 0.2f},     // at a key's position: that key
        {gi::SolidLeft, 0.39f, 0.0f},
        {gi::SolidRight, 0.4f, 1.0f},    // at a key's position: the next key above
        {gi::SolidRight, 0.1f, 0.2f},
        {gi::SolidNearest, 0.2f, 0.2f},  // exact midpoint of 0 and 0.4: the upper key
        {gi::SolidNearest, 0.19f, 0.0f},
        {gi::SolidNearest, 0.71f, 1.0f},
        {gi::SolidNearest, 0.69f, 0.2f},
        {gi::SolidRight, 1.0f, 1.0f},    // the ends hold in every mode
        {gi::SolidLeft, 0.0f, 0.0f},
        {17, 0.7f, 0.2f},                // an unknown mode reads the left key
        {-1, 0.3f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " t " << c.t);
        const GradientRamp ramp = RampWith({0.4f}, c.mode);
        ExpectColor(ramp.GetKeyColor(c.t), Grey(c.want));
    }
}

TEST(GradientRamp, WeightByMode) {
    GradientRamp ramp(nullptr);
    EXPECT_FLOAT_EQ(ramp.GetWeight(0.75f, 0.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ramp.GetWeight(1.5f, 0.5f, 1.0f), 2.0f);  // linear is not clamped
    ramp.interpolation = gi::Smooth;
    EXPECT_FLOAT_EQ(ramp.GetWeight(1.5f, 0.5f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(ramp.GetWeight(-1.0f, 0.5f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ramp.GetWeight(0.5f, 0.5f, 0.5f), 0.0f);  // 0/0 becomes 0
    ramp.interpolation = gi::SolidLeft;
    EXPECT_FLOAT_EQ(ramp.GetWeight(0.75f, 0.5f, 1.0f), 0.0f);
}

TEST(GradientRamp, SetKeyOverwritesByNumberAppendsOtherwiseAndClamps) {
    GradientRamp ramp(nullptr);
    ConstantMap sub;
    ramp.SetKey(1, 0.7f, Grey(0.4f), &sub);  // an existing number: in place
    ASSERT_EQ(ramp.count(), 2);
    EXPECT_EQ(ramp.positions[1], 0.7f);
    EXPECT_EQ(ramp.submaps[1], &sub);
    ExpectColor(ramp.colors[1], Grey(0.4f));

    const struct {
        float pos, stored;
    } clamps[] = {{-3.0f, 0.0f}, {7.0f, 1.0f}, {kNaN, 0.0f}, {0.25f, 0.25f}};
    int number = 5;
    for (const auto& c : clamps) {
        ramp.SetKey(number, c.pos, Grey(0.0f), nullptr);
        EXPECT_EQ(ramp.numbers.back(), number);
        EXPECT_EQ(ramp.positions.back(), c.stored) << c.pos;
        ++number;
    }
    EXPECT_EQ(ramp.count(), 6);
    EXPECT_EQ(ramp.submaps.size(), 6u);
    EXPECT_EQ(ramp.colors.size(), 6u);
}

TEST(GradientRamp, SortIsStable) {
    GradientRamp ramp(nullptr);
    ramp.SetKey(2, 0.3f, Grey(0.2f), nullptr);
    ramp.SetKey(3, 0.3f, Grey(0.3f), nullptr);
    ramp.SetKey(4, 0.1f, Grey(0.4f), nullptr);
    ramp.SortKeys();
    EXPECT_EQ(ramp.positions, (std::vector<float>{0.0f, 0.1f, 0.3f, 0.3f, 1.0f}));
    EXPECT_EQ(ramp.numbers, (std::vector<int>{0, 4, 2, 3, 1}));
    ExpectColor(ramp.colors[1], Grey(0.4f));  // colours travel with their keys
}

// The bisection finds the same pair as a plain scan, for many keys with repeated positions.
TEST(GradientRamp, LookupAgreesWithALinearScan) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> tenth(0, 10);
    for (int trial = 0; trial < 20; ++trial) {
        GradientRamp ramp(nullptr);
        const int keys = 2 + trial * 3;
        for (int k = 2; k < keys; ++k) ramp.SetKey(k, static_cast<float>(tenth(rng)) / 10.0f, Grey(0.0f), nullptr);
        ramp.SortKeys();
        for (int i = 1; i < 200; ++i) {
            const float t = static_cast<float>(i) / 200.0f;
            int r = 0;
            while (r < ramp.count() - 1 && !(ramp.positions[static_cast<std::size_t>(r)] > t)) ++r;
            const RampPick pick = ramp.Pick(t);
            ASSERT_TRUE(pick.blend);
            ASSERT_EQ(pick.right, r) << "keys " << keys << " t " << t;
            ASSERT_EQ(pick.left, r - 1);
            ASSERT_GT(ramp.positions[static_cast<std::size_t>(r)], ramp.positions[static_cast<std::size_t>(r - 1)]);
            ASSERT_GE(pick.weight, 0.0f);
            ASSERT_LT(pick.weight, 1.0f);
        }
    }
}

class GradientRampMapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        right.color = AColor(0.9f, 0.1f, 0.5f, 0.25f);
        right.perturb = Point3(0.0f, 4.0f, 0.0f);
        left.perturb = Point3(2.0f, 0.0f, 0.0f);
    }
    ConstantMap left, right;
    FakeShadeContext sc;
};

TEST_F(GradientRampMapsTest, SubMapsReplaceTheirKeysColours) {
    GradientRamp ramp(nullptr);
    ramp.SetKey(1, 1.0f, Grey(1.0f), &right);
    ExpectColor(ramp.EvalColor(0.25f, sc), Grey(0.0f) * 0.75f + right.color * 0.25f);
    ExpectColor(ramp.EvalColor(2.0f, sc), right.color);  // at the ends too
    ExpectColor(ramp.GetKeyColor(0.25f), Grey(0.25f));   // the key colours alone
}

TEST_F(GradientRampMapsTest, BumpOfTheKeySubMaps) {
    const Point3 perturb(0.0f, 0.0f, 1.0f);
    GradientRamp ramp(nullptr);
    // No sub-map on either side: the caller's perturbation unchanged.
    EXPECT_EQ(ramp.EvalNormalPerturb(0.25f, perturb, sc), perturb);
    // Only the upper key: perturb + w R.
    ramp.SetKey(1, 1.0f, Grey(1.0f), &right);
    EXPECT_EQ(ramp.EvalNormalPerturb(0.25f, perturb, sc), Point3(0.0f, 1.0f, 1.0f));
    // Both: w R + perturb + (1 - w) L.
    ramp.SetKey(0, 0.0f, Grey(0.0f), &left);
    EXPECT_EQ(ramp.EvalNormalPerturb(0.25f, perturb, sc), Point3(1.5f, 1.0f, 1.0f));
    // A single key (an end or a solid mode): its bump alone, without perturb.
    EXPECT_EQ(ramp.EvalNormalPerturb(-1.0f, perturb, sc), left.perturb);
    ramp.interpolation = gi::SolidLeft;
    EXPECT_EQ(ramp.EvalNormalPerturb(0.25f, perturb, sc), left.perturb);
    ramp.SetKey(0, 0.0f, Grey(0.0f), nullptr);
    EXPECT_EQ(ramp.EvalNormalPerturb(0.25f, perturb, sc), Point3(0.0f, 0.0f, 0.0f));
}

TEST_F(GradientRampMapsTest, SubMapsByKeyNumberAndSelection) {
    GradientRamp ramp(nullptr);
    ramp.SetKey(2, 0.5f, Grey(0.5f), nullptr);
    ramp.SortKeys();  // key 2 is now the middle entry
    ramp.SetSubtex(2, &left);
    EXPECT_EQ(ramp.GetSubtex(2), &left);
    EXPECT_EQ(ramp.submaps[1], &left);
    ramp.SetSubtex(9, &right);  // no such key
    EXPECT_EQ(ramp.GetSubtex(9), nullptr);

    ramp.selected = 2;
    EXPECT_EQ(ramp.GetSubtex(-1), &left);
    ramp.SetSelectedSubtex(&right);
    EXPECT_EQ(ramp.GetSubtex(2), &right);
    for (const int sel : {-1, 3, 40}) {
        ramp.selected = sel;
        EXPECT_EQ(ramp.GetSubtex(-1), nullptr) << sel;
        ramp.SetSelectedSubtex(&left);
    }
    EXPECT_EQ(ramp.GetSubtex(2), &right);
    EXPECT_EQ(ramp.GetSubtex(0), nullptr);
}

}  // namespace
}  // namespace ostrel::test
