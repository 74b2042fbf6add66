// The renderer's shading context against geometry worked out independently: the camera rays of
// pixel centres, the plane's and the sphere's surface, finite differences for the footprint.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "host/core.h"
#include "host/render_context.h"
#include "uv_map.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kRadius = 50.0f;

void ExpectNear(const Point3& a, const Point3& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

RenderSetup MakeSetup(RenderGeometry geometry, int w, int h, int supersample = 1) {
    RenderSetup s;
    s.geometry = geometry;
    s.width = w;
    s.height = h;
    s.supersample = supersample;
    return s;
}

// The point of the sphere with spherical coordinates (u, v), from the mapping's definition:
// u turns about z from the back (-y is the front, at 0.5), v climbs from the lower pole.
Point3 SpherePoint(const Point3& uvw) {
    const double phi = 2.0 * kPi * (uvw.x - 0.5), theta = kPi * uvw.y;
    return Point3(kRadius * std::sin(theta) * std::sin(phi), -kRadius * std::sin(theta) * std::cos(phi),
                  -kRadius * std::cos(theta));
}

TEST(RenderContext, PlaneFillsTheImageWithChannelOneAcrossIt) {
    for (int supersample : {1, 3}) {
        const int w = 8, h = 4;
        RenderView view(MakeSetup(RenderGeometry::Plane, w, h, supersample));
        RenderContext sc(view);
        const float step = 1.0f / static_cast<float>(supersample);
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
                ASSERT_TRUE(sc.MoveTo(x, y));
                const Point3 expected(x / w, 1.0f - y / h, 0.0f);
                ExpectNear(sc.UVW(1), expected, 1e-5f, "channel 1");
                Point2 screen, dscreen;
                sc.ScreenUV(screen, dscreen);
                EXPECT_NEAR(screen.x, expected.x, 1e-6f);
                EXPECT_NEAR(screen.y, expected.y, 1e-6f);
                EXPECT_EQ(sc.ScreenCoord(), IPoint2(px, py));
                // The sample's footprint: 1/(n w) of the plane across, 1/(n h) up, as uv and in
                // object units (the plane is 100 high and 200 wide here), screen v growing up.
                ExpectNear(sc.DUVW(1), Point3(step / w, step / h, 0.0f), 1e-6f, "DUVW");
                Point3 dpdx, dpdy;
                sc.DP(dpdx, dpdy);
                ExpectNear(dpdx, Point3(200.0f * step / w, 0.0f, 0.0f), 1e-3f, "dpdx");
                ExpectNear(dpdy, Point3(0.0f, 100.0f * step / h, 0.0f), 1e-3f, "dpdy");
                // Facing the camera, the plane's normal is camera +z and the view runs to P.
                ExpectNear(sc.Normal(), Point3(0.0f, 0.0f, 1.0f), 1e-6f, "normal");
                ExpectNear(sc.V(), Normalize(sc.P()), 1e-6f, "view");
                ExpectNear(sc.PObj(), Point3((2.0f * x / w - 1.0f) * 100.0f, (1.0f - 2.0f * y / h) * 50.0f, 0.0f),
                           1e-3f, "object point");
            }
        }
        EXPECT_FALSE(sc.MoveTo(-0.5f, 1.0f)) << "left of the image, beside the plane";
    }
}

TEST(RenderContext, ChannelTwoIsChannelOneTurned) {
    RenderView view(MakeSetup(RenderGeometry::Plane, 16, 16));
    RenderContext sc(view);
    const double c = std::cos(kPi / 6.0), s = std::sin(kPi / 6.0);
    for (float x : {1.5f, 7.25f, 14.5f}) {
        ASSERT_TRUE(sc.MoveTo(x, 3.5f));
        const Point3 one = sc.UVW(1);
        const double du = one.x - 0.5, dv = one.y - 0.5;
        ExpectNear(sc.UVW(2), Point3(c * du - s * dv + 0.5, s * du + c * dv + 0.5, 0.0), 1e-6f, "channel 2");
        // Its basis is channel 1's turned by the same angle.
        Point3 b1[2], b2[2];
        ASSERT_TRUE(sc.BumpBasisVectors(b1, AXIS_UV, 1));
        ASSERT_TRUE(sc.BumpBasisVectors(b2, AXIS_UV, 2));
        ExpectNear(b1[0], Point3(1.0f, 0.0f, 0.0f), 1e-6f, "u axis");
        ExpectNear(b1[1], Point3(0.0f, 1.0f, 0.0f), 1e-6f, "v axis");
        ExpectNear(b2[0], Point3(c, -s, 0.0), 1e-6f, "turned u axis");
        ExpectNear(b2[1], Point3(s, c, 0.0), 1e-6f, "turned v axis");
    }
    // A channel the object lacks has no coordinates and no basis.
    Point3 b[2];
    EXPECT_EQ(sc.UVW(3), Point3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(sc.BumpBasisVectors(b, AXIS_UV, 3));
}

TEST(RenderContext, SphereSurfaceNormalAndSphericalCoordinates) {
    const int w = 32, h = 24;
    RenderView view(MakeSetup(RenderGeometry::Sphere, w, h));
    RenderContext sc(view);
    EXPECT_TRUE(sc.InMtlEditor());
    int hits = 0;
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            if (!sc.MoveTo(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f)) continue;
            ++hits;
            const Point3 obj = sc.PObj();
            EXPECT_NEAR(Length(obj), kRadius, 1e-3f);
            ExpectNear(SpherePoint(sc.UVW(1)), obj, 2e-3f, "point from its spherical coordinates");
            // The normal points away from the centre, towards the camera.
            const Point3 centre = sc.PointFrom(Point3(0.0f, 0.0f, 0.0f), REF_OBJECT);
            ExpectNear(sc.Normal(), Normalize(sc.P() - centre), 1e-5f, "normal");
            EXPECT_LT(DotProd(sc.Normal(), sc.V()), 0.0f);
            EXPECT_FALSE(sc.backFace);
        }
    }
    // The sphere covers 90% of the image's height: a disc of about pi * (0.45 h)^2 pixels.
    EXPECT_NEAR(hits, kPi * (0.45 * h) * (0.45 * h), 0.1 * hits);
    // Seen head on from the middle of the image: the front of the sphere, the middle of its map.
    ASSERT_TRUE(sc.MoveTo(w * 0.5f, h * 0.5f));
    ExpectNear(sc.UVW(1), Point3(0.5f, 0.5f, 0.0f), 1e-6f, "front");
    ExpectNear(sc.Normal(), Point3(0.0f, 0.0f, 1.0f), 1e-6f, "front normal");
    EXPECT_FALSE(sc.MoveTo(0.5f, 0.5f)) << "the corner shows the background";
}

// The derivatives of the footprint against finite differences between nearby samples.
TEST(RenderContext, SphereDerivativesMatchNeighbouringSamples) {
    for (int supersample : {1, 2}) {
        RenderView view(MakeSetup(RenderGeometry::Sphere, 64, 64, supersample));
        RenderContext sc(view);
        const float step = 1.0f / static_cast<float>(supersample), h = 0.01f;
        for (const Point2 at : {Point2(32.0f, 32.0f), Point2(20.3f, 40.7f), Point2(45.1f, 14.9f)}) {
            ASSERT_TRUE(sc.MoveTo(at.x + h, at.y));
            const Point3 px = sc.P(), uvx = sc.UVW(1);
            ASSERT_TRUE(sc.MoveTo(at.x, at.y - h));
            const Point3 py = sc.P(), uvy = sc.UVW(1);
            ASSERT_TRUE(sc.MoveTo(at.x, at.y));
            const Point3 p = sc.P(), uv = sc.UVW(1);
            Point3 dpdx, dpdy;
            sc.DP(dpdx, dpdy);
            const float scale = step / h;
            ExpectNear(dpdx, (px - p) * scale, 0.02f * Length(dpdx), "dpdx");
            ExpectNear(dpdy, (py - p) * scale, 0.02f * Length(dpdy), "dpdy");
            const Point3 fromNeighbours(std::fabs(uvx.x - uv.x) + std::fabs(uvy.x - uv.x),
                                        std::fabs(uvx.y - uv.y) + std::fabs(uvy.y - uv.y), 0.0f);
            ExpectNear(sc.DUVW(1), fromNeighbours * scale, 0.03f * Length(sc.DUVW(1)), "DUVW");
            // Surface vectors along u and v lie in the tangent plane and span the derivative.
            Point3 dP[3];
            sc.DPdUVW(dP, 1);
            EXPECT_NEAR(DotProd(Normalize(dP[0]), sc.Normal()), 0.0f, 1e-5f);
            EXPECT_NEAR(DotProd(Normalize(dP[1]), sc.Normal()), 0.0f, 1e-5f);
            ExpectNear(dP[0] * ((uvx.x - uv.x) * scale) + dP[1] * ((uvx.y - uv.y) * scale), dpdx,
                       0.03f * Length(dpdx), "dP/du du + dP/dv dv");
        }
    }
}

TEST(RenderContext, SpaceConversionsFollowTheNode) {
    Interface* core = GetCOREInterface();
    INode* node = core->CreateObjectNode(nullptr);
    // Turned, stretched and moved, yet still in front of the camera.
    Matrix3 tm;
    tm.RotateZ(0.4f);
    tm.Scale(Point3(1.5f, 0.8f, 1.2f));
    tm.Translate(Point3(5.0f, 10.0f, -3.0f));
    node->SetNodeTM(tm);

    RenderSetup setup = MakeSetup(RenderGeometry::Sphere, 16, 16);
    setup.node = node;
    setup.time = 320;
    setup.mtlNum = 3;
    setup.filterMaps = TRUE;
    RenderView view(setup);
    RenderContext sc(view);
    ASSERT_TRUE(sc.MoveTo(8.0f, 8.0f));
    EXPECT_EQ(sc.Node(), node);
    EXPECT_EQ(sc.NodeID(), static_cast<int>(node->GetHandle()));
    EXPECT_EQ(sc.CurTime(), 320);
    EXPECT_EQ(sc.mtlNum, 3);
    EXPECT_TRUE(sc.filterMaps);

    // The object point is on the unscaled sphere, and the node's transform takes it to the world.
    EXPECT_NEAR(Length(sc.PObj()), kRadius, 1e-3f);
    ExpectNear(sc.PointTo(sc.P(), REF_WORLD), sc.PObj() * tm, 1e-3f, "world point");
    ExpectNear(sc.PointTo(sc.P(), REF_OBJECT), sc.PObj(), 1e-3f, "object point");
    // Under the stretch the normal stays normal to the surface: across the surface's tangents.
    Point3 dP[3];
    sc.DPdUVW(dP, 1);
    EXPECT_NEAR(DotProd(Normalize(dP[0]), sc.Normal()), 0.0f, 1e-5f);
    EXPECT_NEAR(DotProd(Normalize(dP[1]), sc.Normal()), 0.0f, 1e-5f);

    const Point3 p(3.0f, -7.0f, 11.0f);
    for (RefFrame f : {REF_CAMERA, REF_WORLD, REF_OBJECT}) {
        ExpectNear(sc.PointFrom(sc.PointTo(p, f), f), p, 1e-3f, "point round trip");
        ExpectNear(sc.VectorFrom(sc.VectorTo(p, f), f), p, 1e-4f, "vector round trip");
        EXPECT_NEAR(Length(sc.VectorToNoScale(p, f)), Length(p), 1e-4f);
        EXPECT_NEAR(Length(sc.VectorFromNoScale(p, f)), Length(p), 1e-4f);
    }
    // World and camera differ by a rigid move: lengths hold.
    EXPECT_NEAR(Length(sc.VectorTo(p, REF_WORLD)), Length(p), 1e-4f);
#if OSTREL_HOST_RELEASE >= 26000
    const Point3 q(-2.0f, 4.0f, 1.0f);
    EXPECT_NEAR(Length(sc.PointToNoScale(p, REF_OBJECT) - sc.PointToNoScale(q, REF_OBJECT)), Length(p - q), 1e-3f);
    ExpectNear(sc.PointFromNoScale(sc.PointToNoScale(p, REF_OBJECT), REF_OBJECT), p, 1e-3f, "rigid round trip");
#endif
    core->DeleteNode(node);
}

TEST(RenderContext, EachSampleStartsWithEmptyCachesAndOutput) {
    RenderView view(MakeSetup(RenderGeometry::Plane, 4, 4));
    RenderContext sc(view);
    ASSERT_TRUE(sc.MoveTo(1.5f, 1.5f));
    UVMap map;
    sc.PutCache(&map, AColor(1.0f, 0.5f, 0.25f, 1.0f));
    sc.SetGBufferID(7);
    AColor c;
    EXPECT_TRUE(sc.GetCache(&map, c));
    ASSERT_TRUE(sc.MoveTo(2.5f, 1.5f));
    EXPECT_FALSE(sc.GetCache(&map, c));
    EXPECT_EQ(sc.out.gbufId, 0);
}

// The answers that MoveTo leaves until a map asks, a few queries at a time.
using Answers = std::array<Point3, 3>;
struct Query {
    const char* name;
    Answers (*ask)(RenderContext&);
};
const Query kLateQueries[] = {
    {"DP", [](RenderContext& sc) { Answers a; sc.DP(a[0], a[1]); a[2] = sc.DP(); return a; }},
    {"DPObj", [](RenderContext& sc) { return Answers{sc.DPObj(), sc.DPObjRelBox(), Point3(sc.RayDiam(), 0.0f, 0.0f)}; }},
    {"UVW", [](RenderContext& sc) { return Answers{sc.UVW(1), sc.UVW(2), sc.UVWNormal(1)}; }},
    {"DUVW", [](RenderContext& sc) { return Answers{sc.DUVW(1), sc.DUVW(2), {}}; }},
    {"DPdUVW", [](RenderContext& sc) { Answers a; sc.DPdUVW(a.data(), 2); return a; }},
    {"BumpBasisVectors", [](RenderContext& sc) { Answers a; sc.BumpBasisVectors(a.data(), AXIS_UV, 1); return a; }},
    {"FaceNumber", [](RenderContext& sc) {
         const IPoint2 pixel = sc.ScreenCoord();
         return Answers{Point3(static_cast<float>(sc.FaceNumber()), 0.0f, 0.0f), sc.BarycentricCoords(),
                        Point3(static_cast<float>(pixel.x), static_cast<float>(pixel.y), 0.0f)};
     }},
};

// A sample's answers are the sample's alone, whichever query comes first and whatever the sample
// before it was asked: against a context that moved to nothing else, another that was asked
// everything at a different sample first.
TEST(RenderContext, AnswersDoNotDependOnWhatWasAskedBefore) {
    const Point2 hits[] = {{20.3f, 40.7f}, {32.0f, 32.0f}, {45.1f, 14.9f}, {33.6f, 50.2f}};
    for (RenderGeometry geometry : {RenderGeometry::Plane, RenderGeometry::Sphere}) {
        RenderView view(MakeSetup(geometry, 64, 64, 2));
        RenderContext late(view);
        for (const Point2 at : hits) {
            RenderContext fresh(view);
            ASSERT_TRUE(fresh.MoveTo(at.x, at.y));
            std::array<Answers, std::size(kLateQueries)> expected;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                expected[i] = kLateQueries[i].ask(fresh);
                EXPECT_EQ(kLateQueries[i].ask(fresh), expected[i]) << kLateQueries[i].name << " asked twice";
            }
            for (const Query& first : kLateQueries) {
                ASSERT_TRUE(late.MoveTo(at.y, at.x));
                for (const Query& q : kLateQueries) q.ask(late);
                ASSERT_TRUE(late.MoveTo(at.x, at.y));
                EXPECT_EQ(first.ask(late), expected[&first - kLateQueries]) << first.name << " first";
                for (std::size_t i = 0; i < expected.size(); ++i)
                    EXPECT_EQ(kLateQueries[i].ask(late), expected[i]) << kLateQueries[i].name << " after " << first.name;
            }
        }
    }
}

// A miss leaves the context on the last sample it hit, asked or not.
TEST(RenderContext, AMissAnswersForTheLastSampleHit) {
    RenderView view(MakeSetup(RenderGeometry::Sphere, 32, 32));
    RenderContext asked(view), unasked(view);
    ASSERT_TRUE(asked.MoveTo(12.5f, 20.5f));
    ASSERT_TRUE(unasked.MoveTo(12.5f, 20.5f));
    ASSERT_FALSE(unasked.MoveTo(0.5f, 0.5f)) << "the corner shows the background";
    EXPECT_EQ(unasked.P(), asked.P());
    for (const Query& q : kLateQueries) EXPECT_EQ(q.ask(unasked), q.ask(asked)) << q.name;
}

TEST(RenderContext, LightsTheSurfaceFromAboveLeft) {
    RenderView view(MakeSetup(RenderGeometry::Plane, 4, 4));
    RenderContext sc(view);
    ASSERT_TRUE(sc.MoveTo(1.5f, 1.5f));
    ASSERT_EQ(sc.nLights, 1);
    // The plane faces the camera; the light comes along (-1, 1, 1).
    const Color lit = sc.DiffuseIllum();
    EXPECT_NEAR(lit.r, 1.0f / std::sqrt(3.0f), 1e-6f);
    EXPECT_EQ(lit.g, lit.r);
    // A mirror view bounces back along the normal's side; a refraction into glass bends inwards.
    ExpectNear(sc.ReflectVector(), sc.V() - sc.Normal() * (2.0f * DotProd(sc.Normal(), sc.V())), 1e-6f, "reflect");
    const Point3 r = sc.RefractVector(1.5f);
    const float sinIn = Length(CrossProd(sc.V(), sc.Normal())), sinOut = Length(CrossProd(r, sc.Normal()));
    EXPECT_NEAR(sinIn, 1.5f * sinOut, 1e-5f) << "Snell's law";
}

}  // namespace
