#include "host/curve.h"

#include "host/core.h"
#include "host/texmap.h"
#include "shade_doubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The host makes curve controls for the module by these ids; a new one owns nothing yet.
ICurveCtl* NewControl() {
    ReferenceTarget* made = CreateInstance(0x100, Class_ID(0x14585773, 0x483a7dcf));
    return dynamic_cast<ICurveCtl*>(made);
}

// Holds the control and answers its resource-maker questions, as a map does.
class Owner : public Holder<ICurveCtl>, public ResourceMakerCallback {
public:
    std::vector<int> created, reset;

    using Holder::Holder;
    void* GetInterface(ULONG id) override {
        return id == I_RESMAKER_INTERFACE ? static_cast<ResourceMakerCallback*>(this)
                                          : Holder::GetInterface(id);
    }
    void NewCurveCreatedCallback(int curvenum, ICurveCtl*) override { created.push_back(curvenum); }
    void ResetCallback(int curvenum, ICurveCtl*) override { reset.push_back(curvenum); }
};

CurvePoint Pt(float x, float y, Point2 in = {}, Point2 out = {}) {
    CurvePoint cp;
    cp.p = Point2(x, y);
    cp.in = in;
    cp.out = out;
    return cp;
}

// A control with one curve through the given points, written without range checks.
class CurveTest : public ::testing::Test {
protected:
    ICurveCtl* ctl = NewControl();
    Owner owner{ctl};
    ICurve* curve = nullptr;

    void SetUp() override {
        ASSERT_NE(ctl, nullptr);
        ctl->SetNumCurves(1);
        curve = ctl->GetControlCurve(0);
        ASSERT_NE(curve, nullptr);
    }
    void Shape(const std::vector<CurvePoint>& pts) {
        curve->SetNumPts(static_cast<int>(pts.size()));
        for (size_t i = 0; i < pts.size(); ++i)
            curve->SetPoint(0, static_cast<int>(i), &pts[i], FALSE);
    }
    float At(float x) { return curve->GetValue(0, x, FOREVER, FALSE); }
};

TEST_F(CurveTest, ControlComesFromTheHostWithItsIds) {
    EXPECT_EQ(ctl->ClassID(), Class_ID(0x14585773, 0x483a7dcf));
    EXPECT_EQ(ctl->SuperClassID(), 0x100u);
}

TEST_F(CurveTest, ANewCurveIsTheStraightLineAcrossTheRangesAndExtendsUnclamped) {
    ASSERT_EQ(curve->GetNumPts(), 2);
    EXPECT_EQ(curve->GetPoint(0, 0).p, Point2(0.0f, 0.0f));
    EXPECT_EQ(curve->GetPoint(0, 1).p, Point2(1.0f, 1.0f));
    for (float x : {-0.5f, 0.0f, 0.25f, 0.5f, 1.0f, 1.75f}) EXPECT_FLOAT_EQ(At(x), x) << x;
}

TEST_F(CurveTest, ZeroHandlesGiveStraightSegments) {
    Shape({Pt(0.0f, 0.2f), Pt(0.5f, 1.0f), Pt(1.0f, 0.0f)});
    struct Case { float x, y; };
    // Each y read off the line between the segment's points by hand.
    for (const Case c : {Case{0.0f, 0.2f}, {0.25f, 0.6f}, {0.5f, 1.0f}, {0.75f, 0.5f},
                         {1.0f, 0.0f}, {1.5f, -1.0f}, {-0.5f, -0.6f}})
        EXPECT_NEAR(At(c.x), c.y, 1e-6f) << c.x;
}

// Handles a third of the segment long in x make x run evenly with the Bezier parameter, so the
// value at x is the cubic Bernstein sum of the four control heights at s = x.
TEST_F(CurveTest, HandlesGiveTheCubicBezierWithoutClamping) {
    const float a = 0.5f, b = 0.5f;
    Shape({Pt(0.0f, 0.0f, {}, {1.0f / 3.0f, a}), Pt(1.0f, 1.0f, {-1.0f / 3.0f, b}, {})});
    const double y0 = 0.0, y1 = a, y2 = 1.0 + b, y3 = 1.0;
    for (double s : {0.1, 0.25, 0.5, 0.8, 0.95}) {
        const double r = 1.0 - s;
        const double y = r * r * r * y0 + 3 * r * r * s * y1 + 3 * r * s * s * y2 + s * s * s * y3;
        EXPECT_NEAR(At(static_cast<float>(s)), y, 1e-5) << s;
    }
    EXPECT_GT(At(0.8f), 1.0f) << "an overshoot past the y range stays";
    // Beyond the ends the curve goes on along the end handles: slope a / (1/3) on the left, and
    // on the right the slope from the in handle's tip to the last point, -b / (1/3).
    EXPECT_NEAR(At(-0.2f), -0.2f * 1.5f, 1e-5f);
    EXPECT_NEAR(At(1.2f), 1.0f + 0.2f * (-b / (1.0f / 3.0f)), 1e-5f);
}

TEST_F(CurveTest, PointsAndHandlesAtTheFloatRangesEndsGiveFiniteValues) {
    const float big = std::numeric_limits<float>::max();
    const std::vector<std::vector<CurvePoint>> shapes = {
        {Pt(0.0f, -big), Pt(1e-30f, big)},  // a straight segment whose rise overflows a float
        {Pt(0.0f, big, {}, {0.5f, big}), Pt(1.0f, -big, {-0.5f, -big}, {})},  // handle tips beyond the range
        {Pt(-big, -big, {}, {1e-45f, big}), Pt(big, big, {-1e-45f, big}, {})},  // end slopes of about 1e83
    };
    for (const auto& shape : shapes) {
        Shape(shape);
        for (const float x : {-big, -1.0f, 0.0f, 5e-31f, 0.5f, 1.0f, 2.0f, big})
            EXPECT_TRUE(std::isfinite(At(x))) << x << ": " << At(x);
    }
}

TEST_F(CurveTest, DegenerateCurvesAnswerSafely) {
    Shape({Pt(0.5f, 0.4f)});
    EXPECT_FLOAT_EQ(At(0.7f), 0.4f) << "one point: its height everywhere";
    EXPECT_FLOAT_EQ(At(-3.0f), 0.4f);
    curve->SetNumPts(0);
    EXPECT_FLOAT_EQ(At(0.7f), 0.0f);
    EXPECT_EQ(curve->GetPoint(0, 3), CurvePoint{});
    EXPECT_EQ(ctl->GetControlCurve(1), nullptr);
    EXPECT_EQ(ctl->GetControlCurve(-1), nullptr);
}

TEST_F(CurveTest, RangeCheckKeepsPointsInOrderAndInsideTheRanges) {
    Shape({Pt(0.0f, 0.0f), Pt(0.5f, 0.5f), Pt(1.0f, 1.0f)});
    struct Case {
        CurvePoint asked, kept;
    };
    const Case cases[] = {
        {Pt(0.7f, 0.3f), Pt(0.7f, 0.3f)},                                     // inside: as asked
        {Pt(1.5f, 0.3f), Pt(1.0f, 0.3f)},                                     // past the next point
        {Pt(-1.0f, 2.0f), Pt(0.0f, 1.0f)},                                    // before the previous, above y
        {Pt(0.5f, 0.5f, {0.2f, 0.1f}, {-0.2f, 0.1f}), Pt(0.5f, 0.5f, {0.0f, 0.1f}, {0.0f, 0.1f})},
        {Pt(0.5f, 0.5f, {-0.9f, 0.0f}, {0.9f, 0.0f}), Pt(0.5f, 0.5f, {-0.5f, 0.0f}, {0.5f, 0.0f})},
    };
    for (const Case& c : cases) {
        curve->SetPoint(0, 1, &c.asked);
        const CurvePoint got = curve->GetPoint(0, 1);
        EXPECT_EQ(got.p, c.kept.p) << c.asked.p.x << ", " << c.asked.p.y;
        EXPECT_EQ(got.in, c.kept.in);
        EXPECT_EQ(got.out, c.kept.out);
    }
}

TEST_F(CurveTest, XRangeRescalesThePoints) {
    Shape({Pt(0.0f, 0.0f, {}, {0.1f, 0.0f}), Pt(1.0f, 1.0f)});
    ctl->SetXRange(0.0f, 2.0f, TRUE);
    EXPECT_EQ(curve->GetPoint(0, 1).p, Point2(2.0f, 1.0f));
    EXPECT_EQ(curve->GetPoint(0, 0).out, Point2(0.2f, 0.0f));
    ctl->SetXRange(0.0f, 4.0f, FALSE);
    EXPECT_EQ(curve->GetPoint(0, 1).p, Point2(2.0f, 1.0f));
    EXPECT_EQ(ctl->GetXRange(), Point2(0.0f, 4.0f));
}

TEST_F(CurveTest, ShapeChangesReachTheDependents) {
    const int before = owner.changes;
    const CurvePoint p = Pt(1.0f, 0.5f);
    curve->SetPoint(0, 1, &p, TRUE, FALSE);
    EXPECT_EQ(owner.changes, before) << "asked not to notify";
    curve->SetPoint(0, 1, &p);
    EXPECT_EQ(owner.changes, before + 1);
    curve->SetNumPts(3);
    EXPECT_EQ(owner.changes, before + 2);
}

TEST_F(CurveTest, ResourceMakerShapesNewAndResetCurves) {
    ctl->RegisterResourceMaker(&owner);
    ctl->SetNumCurves(3);
    EXPECT_EQ(owner.created, (std::vector<int>{1, 2}));
    Shape({Pt(0.0f, 0.5f), Pt(0.3f, 0.1f), Pt(1.0f, 0.5f)});
    ctl->ResetCurve(0);
    EXPECT_EQ(owner.reset, (std::vector<int>{0}));
    ASSERT_EQ(curve->GetNumPts(), 2) << "a reset curve is the straight line again";
    EXPECT_FLOAT_EQ(At(0.3f), 0.3f);
    ctl->ResetCurve(5);
    EXPECT_EQ(owner.reset.size(), 1u);
}

TEST_F(CurveTest, CloneCopiesCurvesAndSettingsButNotTheResourceMaker) {
    ctl->SetTitle(L"Function value curve");
    ctl->SetCCFlags(0x3fe8f);
    ctl->SetYRange(-1.0f, 2.0f);
    ctl->RegisterResourceMaker(&owner);
    Shape({Pt(0.0f, 0.5f), Pt(1.0f, 0.25f, {-0.1f, 0.2f})});
    curve->SetPenProperty(RGB(10, 20, 30), 2, 0);
    RemapDir* remap = NewDefaultRemapDir();
    auto* copy = static_cast<ICurveCtl*>(remap->CloneRef(ctl));
    remap->DeleteThis();
    Holder<ICurveCtl> copyOwner(copy);
    ASSERT_NE(copy, ctl);
    EXPECT_STREQ(copy->GetTitle(), L"Function value curve");
    EXPECT_EQ(copy->GetCCFlags(), 0x3fe8fu);
    EXPECT_EQ(copy->GetYRange(), Point2(-1.0f, 2.0f));
    EXPECT_EQ(copy->GetResourceMaker(), nullptr);
    ICurve* c = copy->GetControlCurve(0);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->GetNumPts(), 2);
    EXPECT_EQ(c->GetPoint(0, 1), curve->GetPoint(0, 1));
    COLORREF color = 0;
    int width = 0, style = 0;
    c->GetPenProperty(color, width, style);
    EXPECT_EQ(color, RGB(10, 20, 30));
    EXPECT_EQ(width, 2);
    EXPECT_FLOAT_EQ(c->GetValue(0, 0.5f), curve->GetValue(0, 0.5f));
}

}  // namespace
