/*
 * Checks the shade context wrapper OstrelSC against a strict mock and a simple fake. The wrapper
 * copies the wrapped context's public fields when it is built, forwards the operations, and
 * answers position, UV and screen queries from its own substitute points once these are set. The
 * tests take these duties in turn: forwarding call by call, the copy and its element limit, the
 * order of the UVW rules, the other point queries by mapping type, and last the line between
 * writes that stay in the wrapper and setters that reach the wrapped context.
 */
#include "framework/ostrel_sc.h"

#include "fixtures/constant_map.h"
#include "fixtures/fake_shade_context.h"
#include "fixtures/mock_shade_context.h"
#include "framework/tiling.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace ostrel;
using ostrel::test::ConstantMap;
using ostrel::test::FakeShadeContext;
using ostrel::test::MockShadeContext;
using ::testing::_;
using ::testing::DoAll;
using ::testing::Return;
using ::testing::SetArgReferee;
using ::testing::StrictMock;

// Each pair of lines expects one call on the mock and then makes it through the wrapper. Arguments
// are matched on the way in and results compared on the way out, so a forwarder that calls a
// neighbouring method, drops an argument or changes a result fails. A new forwarded operation
// needs its own pair here.
TEST(OstrelSC, ForwardsEveryOtherOperationWithItsArguments) {
    // A strict mock fails on every call without an expectation, so the wrapper may neither consult
    // the wrapped context on the side nor call it twice: WillOnce allows a single call.
    StrictMock<MockShadeContext> inner;
    OstrelSC sc(inner);
    ConstantMap map;
    Texmap* m = &map;
    // Serves only as a distinct address to compare and is never dereferenced, so the type behind
    // it does not matter.
    auto* light = reinterpret_cast<LightDesc*>(&map);
    // The vectors differ in each component, so swapped arguments or mixed-up components show.
    const Point3 a(1.0f, 2.0f, 3.0f), b(4.0f, 5.0f, 6.0f), c(7.0f, 8.0f, 9.0f);
    const AColor col(0.1f, 0.2f, 0.3f, 0.4f);

    EXPECT_CALL(inner, InMtlEditor()).WillOnce(Return(TRUE));
    EXPECT_EQ(sc.InMtlEditor(), TRUE);
    EXPECT_CALL(inner, Antialias()).WillOnce(Return(3));
    EXPECT_EQ(sc.Antialias(), 3);
    EXPECT_CALL(inner, ProjType()).WillOnce(Return(1));
    EXPECT_EQ(sc.ProjType(), 1);
    EXPECT_CALL(inner, Light(4)).WillOnce(Return(light));
    EXPECT_EQ(sc.Light(4), light);
    EXPECT_CALL(inner, CurTime()).WillOnce(Return(480));
    EXPECT_EQ(sc.CurTime(), 480);
    EXPECT_CALL(inner, NodeID()).WillOnce(Return(17));
    EXPECT_EQ(sc.NodeID(), 17);
    // A null result alone would prove little, as a stub could return it too. The expectation
    // proves that the wrapped context was asked.
    EXPECT_CALL(inner, Node()).WillOnce(Return(nullptr));
    EXPECT_EQ(sc.Node(), nullptr);
    EXPECT_CALL(inner, GetEvalObject()).WillOnce(Return(nullptr));
    EXPECT_EQ(sc.GetEvalObject(), nullptr);
    EXPECT_CALL(inner, BarycentricCoords()).WillOnce(Return(a));
    EXPECT_EQ(sc.BarycentricCoords(), a);
    EXPECT_CALL(inner, FaceNumber()).WillOnce(Return(99));
    EXPECT_EQ(sc.FaceNumber(), 99);
    EXPECT_CALL(inner, Normal()).WillOnce(Return(b));
    EXPECT_EQ(sc.Normal(), b);
    // Setters return nothing to compare. A missing forward is reported when the mock is destroyed
    // with its expectation unmet.
    EXPECT_CALL(inner, SetNormal(c));
    sc.SetNormal(c);
    EXPECT_CALL(inner, OrigNormal()).WillOnce(Return(a));
    EXPECT_EQ(sc.OrigNormal(), a);
    EXPECT_CALL(inner, GNormal()).WillOnce(Return(c));
    EXPECT_EQ(sc.GNormal(), c);
    EXPECT_CALL(inner, Curve()).WillOnce(Return(0.5f));
    EXPECT_EQ(sc.Curve(), 0.5f);
    EXPECT_CALL(inner, V()).WillOnce(Return(a));
    EXPECT_EQ(sc.V(), a);
    EXPECT_CALL(inner, SetView(b));
    sc.SetView(b);
    EXPECT_CALL(inner, OrigView()).WillOnce(Return(c));
    EXPECT_EQ(sc.OrigView(), c);
    EXPECT_CALL(inner, ReflectVector()).WillOnce(Return(b));
    EXPECT_EQ(sc.ReflectVector(), b);
    EXPECT_CALL(inner, RefractVector(1.5f)).WillOnce(Return(c));
    EXPECT_EQ(sc.RefractVector(1.5f), c);
    EXPECT_CALL(inner, SetIOR(1.33f));
    sc.SetIOR(1.33f);
    EXPECT_CALL(inner, GetIOR()).WillOnce(Return(2.0f));
    EXPECT_EQ(sc.GetIOR(), 2.0f);
    EXPECT_CALL(inner, CamPos()).WillOnce(Return(a));
    EXPECT_EQ(sc.CamPos(), a);
    // Both results come back through reference parameters. The mock writes a to the first and b to
    // the second, so exchanged outputs are caught below.
    EXPECT_CALL(inner, DP(_, _)).WillOnce(DoAll(SetArgReferee<0>(a), SetArgReferee<1>(b)));
    Point3 dpdx, dpdy;
    sc.DP(dpdx, dpdy);
    EXPECT_EQ(dpdx, a);
    EXPECT_EQ(dpdy, b);
    // The overload without parameters is another virtual function, with an expectation of its own.
    EXPECT_CALL(inner, DP()).WillOnce(Return(c));
    EXPECT_EQ(sc.DP(), c);
    EXPECT_CALL(inner, DPObj()).WillOnce(Return(a));
    EXPECT_EQ(sc.DPObj(), a);
    EXPECT_CALL(inner, ObjectBox()).WillOnce(Return(Box3(a, b)));
    EXPECT_EQ(sc.ObjectBox().pmax, b);
    EXPECT_CALL(inner, PObjRelBox()).WillOnce(Return(b));
    EXPECT_EQ(sc.PObjRelBox(), b);
    EXPECT_CALL(inner, DPObjRelBox()).WillOnce(Return(c));
    EXPECT_EQ(sc.DPObjRelBox(), c);
    EXPECT_CALL(inner, ScreenCoord()).WillOnce(Return(IPoint2(12, 34)));
    EXPECT_EQ(sc.ScreenCoord().y, 34);
    EXPECT_CALL(inner, SurfacePtScreen()).WillOnce(Return(Point2(0.25f, 0.75f)));
    EXPECT_EQ(sc.SurfacePtScreen(), Point2(0.25f, 0.75f));
    EXPECT_CALL(inner, DUVW(5)).WillOnce(Return(b));
    EXPECT_EQ(sc.DUVW(5), b);
    Point3 basis3[3];
    // An array argument is matched by its address, so the wrapper has to pass the caller's own
    // array and not a copy that it fills and copies back.
    EXPECT_CALL(inner, DPdUVW(basis3, 6));
    sc.DPdUVW(basis3, 6);
    Point3 basis2[2];
    EXPECT_CALL(inner, BumpBasisVectors(basis2, AXIS_VW, 7)).WillOnce(Return(TRUE));
    EXPECT_EQ(sc.BumpBasisVectors(basis2, AXIS_VW, 7), TRUE);
    EXPECT_CALL(inner, IsSuperSampleOn()).WillOnce(Return(TRUE));
    EXPECT_EQ(sc.IsSuperSampleOn(), TRUE);
    EXPECT_CALL(inner, IsTextureSuperSampleOn()).WillOnce(Return(TRUE));
    EXPECT_EQ(sc.IsTextureSuperSampleOn(), TRUE);
    EXPECT_CALL(inner, GetNSuperSample()).WillOnce(Return(8));
    EXPECT_EQ(sc.GetNSuperSample(), 8);
    EXPECT_CALL(inner, GetSampleSizeScale()).WillOnce(Return(0.5f));
    EXPECT_EQ(sc.GetSampleSizeScale(), 0.5f);
    EXPECT_CALL(inner, UVWNormal(3)).WillOnce(Return(a));
    EXPECT_EQ(sc.UVWNormal(3), a);
    EXPECT_CALL(inner, RayDiam()).WillOnce(Return(0.01f));
    EXPECT_EQ(sc.RayDiam(), 0.01f);
    EXPECT_CALL(inner, RayConeAngle()).WillOnce(Return(0.02f));
    EXPECT_EQ(sc.RayConeAngle(), 0.02f);
    EXPECT_CALL(inner, EvalEnvironMap(m, b)).WillOnce(Return(col));
    EXPECT_EQ(sc.EvalEnvironMap(m, b), col);
    Color bg, transp;
    // Red goes to the background and green to the transparency, so the two outputs cannot be
    // exchanged unnoticed. FALSE is matched exactly.
    EXPECT_CALL(inner, GetBGColor(_, _, FALSE))
        .WillOnce(DoAll(SetArgReferee<0>(Color(1.0f, 0.0f, 0.0f)), SetArgReferee<1>(Color(0.0f, 1.0f, 0.0f))));
    sc.GetBGColor(bg, transp, FALSE);
    EXPECT_EQ(bg, Color(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(transp, Color(0.0f, 1.0f, 0.0f));
    EXPECT_CALL(inner, CamNearRange()).WillOnce(Return(1.0f));
    EXPECT_EQ(sc.CamNearRange(), 1.0f);
    EXPECT_CALL(inner, CamFarRange()).WillOnce(Return(100.0f));
    EXPECT_EQ(sc.CamFarRange(), 100.0f);
    // The space argument varies through this group, so a forwarder with a fixed space fails in at
    // least one of the calls.
    EXPECT_CALL(inner, PointTo(a, REF_OBJECT)).WillOnce(Return(b));
    EXPECT_EQ(sc.PointTo(a, REF_OBJECT), b);
    EXPECT_CALL(inner, PointFrom(b, REF_WORLD)).WillOnce(Return(c));
    EXPECT_EQ(sc.PointFrom(b, REF_WORLD), c);
    EXPECT_CALL(inner, VectorTo(c, REF_CAMERA)).WillOnce(Return(a));
    EXPECT_EQ(sc.VectorTo(c, REF_CAMERA), a);
    EXPECT_CALL(inner, VectorFrom(a, REF_OBJECT)).WillOnce(Return(c));
    EXPECT_EQ(sc.VectorFrom(a, REF_OBJECT), c);
    EXPECT_CALL(inner, VectorToNoScale(b, REF_WORLD)).WillOnce(Return(a));
    EXPECT_EQ(sc.VectorToNoScale(b, REF_WORLD), a);
    EXPECT_CALL(inner, VectorFromNoScale(c, REF_OBJECT)).WillOnce(Return(b));
    EXPECT_EQ(sc.VectorFromNoScale(c, REF_OBJECT), b);
#if OSTREL_HOST_RELEASE >= 26000
    // Compiled only for host releases from 26000 on, so the wrapper's forwarders for these two
    // have to follow the same condition.
    EXPECT_CALL(inner, PointToNoScale(a, REF_WORLD)).WillOnce(Return(c));
    EXPECT_EQ(sc.PointToNoScale(a, REF_WORLD), c);
    EXPECT_CALL(inner, PointFromNoScale(b, REF_OBJECT)).WillOnce(Return(a));
    EXPECT_EQ(sc.PointFromNoScale(b, REF_OBJECT), a);
#endif
    EXPECT_CALL(inner, SetGBufferID(42));
    sc.SetGBufferID(42);
    EXPECT_CALL(inner, DebugFile()).WillOnce(Return(stderr));
    EXPECT_EQ(sc.DebugFile(), stderr);
    EXPECT_CALL(inner, EvalGlobalEnvironMap(c)).WillOnce(Return(col));
    EXPECT_EQ(sc.EvalGlobalEnvironMap(c), col);

    Point3 cachedPoint;
    float cachedFloat = 0.0f;
    AColor cachedColor;
    // GetCache is overloaded by the type of its output, and A<Point3&>() tells the mock which
    // overload is meant. A bare wildcard would be ambiguous.
    EXPECT_CALL(inner, GetCache(m, ::testing::A<Point3&>())).WillOnce(DoAll(SetArgReferee<1>(a), Return(TRUE)));
    EXPECT_EQ(sc.GetCache(m, cachedPoint), TRUE);
    EXPECT_EQ(cachedPoint, a);
    EXPECT_CALL(inner, GetCache(m, ::testing::A<float&>())).WillOnce(DoAll(SetArgReferee<1>(0.75f), Return(TRUE)));
    EXPECT_EQ(sc.GetCache(m, cachedFloat), TRUE);
    EXPECT_EQ(cachedFloat, 0.75f);
    // Here the mock reports FALSE and still fills the colour. Both have to come through unchanged:
    // the wrapper does not judge the result.
    EXPECT_CALL(inner, GetCache(m, ::testing::A<AColor&>())).WillOnce(DoAll(SetArgReferee<1>(col), Return(FALSE)));
    EXPECT_EQ(sc.GetCache(m, cachedColor), FALSE);
    EXPECT_EQ(cachedColor, col);
    // The typed matcher selects the PutCache overload, as the three differ only in their value
    // parameter.
    EXPECT_CALL(inner, PutCache(m, ::testing::Matcher<const Point3&>(b)));
    sc.PutCache(m, b);
    EXPECT_CALL(inner, PutCache(m, ::testing::Matcher<float>(0.5f)));
    sc.PutCache(m, 0.5f);
    EXPECT_CALL(inner, PutCache(m, ::testing::Matcher<const AColor&>(col)));
    sc.PutCache(m, col);
    EXPECT_CALL(inner, TossCache(m));
    sc.TossCache(m);
    // The three arguments after the command differ, so their order is checked too.
    EXPECT_CALL(inner, Execute(9, 1u, 2u, 3u)).WillOnce(Return(77));
    EXPECT_EQ(sc.Execute(9, 1, 2, 3), 77);
    EXPECT_CALL(inner, NRenderElements()).WillOnce(Return(2));
    EXPECT_EQ(sc.NRenderElements(), 2);
    EXPECT_CALL(inner, GetRenderElement(1)).WillOnce(Return(nullptr));
    EXPECT_EQ(sc.GetRenderElement(1), nullptr);
    EXPECT_CALL(inner, DiffuseIllum()).WillOnce(Return(Color(0.5f, 0.5f, 0.5f)));
    EXPECT_EQ(sc.DiffuseIllum(), Color(0.5f, 0.5f, 0.5f));

    // Unset substitutes: the five own answers come from the wrapped context too.
    EXPECT_CALL(inner, P()).WillOnce(Return(a));
    // The wrapper is as constructed, with none of its substitute fields set, so these queries have
    // to behave like plain forwarding.
    EXPECT_EQ(sc.P(), a);
    EXPECT_CALL(inner, PObj()).WillOnce(Return(b));
    EXPECT_EQ(sc.PObj(), b);
    EXPECT_CALL(inner, UVW(1)).WillOnce(Return(c));
    EXPECT_EQ(sc.UVW(1), c);
    EXPECT_CALL(inner, UVW(TILE_ID_CHANNEL)).WillOnce(Return(a));
    // The tile id channel gets no special treatment while useTileId is off.
    EXPECT_EQ(sc.UVW(TILE_ID_CHANNEL), a);
    Point2 uv, duv;
    EXPECT_CALL(inner, ScreenUV(_, _))
        .WillOnce(DoAll(SetArgReferee<0>(Point2(0.1f, 0.2f)), SetArgReferee<1>(Point2(0.3f, 0.4f))));
    sc.ScreenUV(uv, duv);
    EXPECT_EQ(uv, Point2(0.1f, 0.2f));
    EXPECT_EQ(duv, Point2(0.3f, 0.4f));

    // Its own class, asked of nobody else.
    EXPECT_EQ(sc.ClassID(), Class_ID(0x7c0a38f1, 0x2f1a67f2));
}

// The fields are plain data members, so reading them on the wrapper cannot be forwarded; they have
// to be copied when it is built. Each gets a value that stands out, so that a field left out of
// the copy shows.
TEST(OstrelSC, CopiesThePublicStateOnce) {
    FakeShadeContext inner;
    inner.mode = SCMODE_SHADOW;
    inner.doMaps = FALSE;
    inner.filterMaps = FALSE;
    inner.shadow = TRUE;
    inner.backFace = TRUE;
    inner.mtlNum = 7;
    inner.ambientLight = Color(0.1f, 0.2f, 0.3f);
    inner.nLights = 3;
    inner.rayLevel = 2;
    inner.xshadeID = 11;
    inner.out.flags = 5;
    inner.out.c = Color(1.0f, 0.5f, 0.25f);
    inner.out.t = Color(0.5f, 0.5f, 0.5f);
    inner.out.ior = 1.5f;
    inner.out.gbufId = 9;
    // All elements are filled although only three will be counted. Had the rest been left at their
    // default, copying too many would go unnoticed.
    for (int i = 0; i < ShadeOutput::kMaxElements; ++i) inner.out.elementVals[i] = AColor(static_cast<float>(i), 0.5f, 0.5f, 1.0f);
    inner.out.nElements = 3;

    OstrelSC sc(inner);
    EXPECT_EQ(sc.mode, SCMODE_SHADOW);
    EXPECT_EQ(sc.doMaps, FALSE);
    EXPECT_EQ(sc.filterMaps, FALSE);
    EXPECT_EQ(sc.shadow, TRUE);
    EXPECT_EQ(sc.backFace, TRUE);
    EXPECT_EQ(sc.mtlNum, 7);
    EXPECT_EQ(sc.ambientLight, Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(sc.nLights, 3);
    EXPECT_EQ(sc.rayLevel, 2);
    EXPECT_EQ(sc.xshadeID, 11);
    EXPECT_EQ(sc.out.flags, 5u);
    EXPECT_EQ(sc.out.c, inner.out.c);
    EXPECT_EQ(sc.out.t, inner.out.t);
    EXPECT_EQ(sc.out.ior, 1.5f);
    EXPECT_EQ(sc.out.gbufId, 9);
    EXPECT_EQ(sc.out.nElements, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sc.out.elementVals[i], inner.out.elementVals[i]);
    // Elements past the count are not copied.
    for (int i = 3; i < ShadeOutput::kMaxElements; ++i) EXPECT_EQ(sc.out.elementVals[i], AColor());
    // The wrapper keeps a pointer to the context, not a copy of it, so the wrapped context has to
    // outlive the wrapper.
    EXPECT_EQ(sc.wrapped, &inner);
}

// The count comes from outside and bounds a copy into a fixed array, so it cannot be taken as it
// is.
TEST(OstrelSC, ElementCountBeyondTheArrayIsClamped) {
    FakeShadeContext inner;
    for (int i = 0; i < ShadeOutput::kMaxElements; ++i) inner.out.elementVals[i] = AColor(static_cast<float>(i), 1.0f, 1.0f, 1.0f);
    // One count is five above the array's size and one is negative. The first must copy exactly
    // kMaxElements entries, the second none.
    for (const int count : {ShadeOutput::kMaxElements + 5, -4}) {
        inner.out.nElements = count;
        OstrelSC sc(inner);
        const int copied = count > 0 ? ShadeOutput::kMaxElements : 0;
        // Later code that loops over the wrapper's own count stays within the array thanks to this
        // upper bound.
        EXPECT_LE(sc.out.nElements, ShadeOutput::kMaxElements);
        for (int i = 0; i < ShadeOutput::kMaxElements; ++i)
            EXPECT_EQ(sc.out.elementVals[i], i < copied ? inner.out.elementVals[i] : AColor()) << count;
    }
}

// One row of the UVW rule table: how the wrapper is set up, which channel is asked for and who
// should answer. In the rows, -1 for a type or channel means that none is set.
struct UVWCase {
    const char* name;
    bool useTileId;
    int mappingType;
    int channel;
    int channel2;
    int asked;
    char expected;  // 't' tile id, '1' point, '2' point2, 'w' wrapped
};

class OstrelSCUVW : public ::testing::TestWithParam<UVWCase> {};

// The rules are tried in order. The tile id answers channel 99 if it is switched on; then point
// answers its own channel, then point2 its own, and whatever is left goes to the wrapped context.
// A channel number of 0 needs care: it counts for point in the row with the Channel2D type, but
// not in the row without a type, and never for point2.
TEST_P(OstrelSCUVW, FirstMatchingRuleAnswers) {
    const UVWCase c = GetParam();
    FakeShadeContext inner;
    // Each wrapped channel holds its own number plus 100, so the answer tells which one was read:
    // channel 4 gives (104, 0, 0). Forwarding the wrong channel number cannot pass.
    for (int i = 0; i < FakeShadeContext::kChannels; ++i) inner.uvw[i] = Point3(100.0f + i, 0.0f, 0.0f);
    OstrelSC sc(inner);
    sc.useTileId = c.useTileId;
    // A tile id is a single number, returned in all three components of the point.
    sc.tileId = 4321.0f;
    sc.mappingType = c.mappingType;
    sc.channel = c.channel;
    sc.channel2 = c.channel2;
    sc.point = Point3(1.0f, 1.0f, 1.0f);
    sc.point2 = Point3(2.0f, 2.0f, 2.0f);
    // Picks the expected point from the letter in the row; anything other than t, 1 or 2 means the
    // wrapped context's value for the channel asked.
    const Point3 expected = c.expected == 't'   ? Point3(4321.0f, 4321.0f, 4321.0f)
                            : c.expected == '1' ? sc.point
                            : c.expected == '2' ? sc.point2
                                                : inner.uvw[c.asked];
    // Take the row with channels 1 and 2 that asks for 2: no tile id, 2 is not the point's channel
    // 1, but it equals channel2, so (2, 2, 2) comes back. With both channels at 5, point is tested
    // first and wins.
    EXPECT_EQ(sc.UVW(c.asked), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, OstrelSCUVW,
    ::testing::Values(UVWCase{"tile id before point", true, 0, 99, 99, 99, 't'},
                      UVWCase{"tile id only on 99", true, -1, -1, -1, 98, 'w'},
                      UVWCase{"99 without tile id", false, -1, -1, -1, 99, 'w'},
                      UVWCase{"99 as a point channel", false, -1, 99, -1, 99, '1'},
                      UVWCase{"channel type, channel 0", false, MappingType::Channel2D, 0, -1, 0, '1'},
                      UVWCase{"no type, channel 0", false, -1, 0, -1, 0, 'w'},
                      UVWCase{"real world channel", false, MappingType::ChannelRealWorld, 3, -1, 3, '1'},
                      UVWCase{"object type, channel 1", false, MappingType::ObjectXYZ, 1, -1, 1, '1'},
                      UVWCase{"other channel", false, MappingType::Channel2D, 3, -1, 4, 'w'},
                      UVWCase{"second channel", false, -1, 1, 2, 2, '2'},
                      UVWCase{"equal channels give point", false, -1, 5, 5, 5, '1'},
                      UVWCase{"second channel 0 is none", false, -1, -1, 0, 0, 'w'}));

// Tries every type from -1, meaning none, up to Screen, and asks all three queries each time. A
// type may redirect only its own query: WorldXYZ moves P and leaves PObj and the screen position
// to the wrapped context.
TEST(OstrelSC, PointQueriesFollowTheMappingType) {
    FakeShadeContext inner;
    inner.p = Point3(1.0f, 0.0f, 0.0f);
    inner.pObj = Point3(0.0f, 1.0f, 0.0f);
    inner.screenUV = Point2(0.1f, 0.2f);
    inner.screenDUV = Point2(0.01f, 0.02f);
    const Point3 moved(5.0f, 6.0f, 7.0f);
    for (int type = -1; type <= MappingType::Screen; ++type) {
        // A new wrapper for each type, so nothing set in one round reaches the next.
        OstrelSC sc(inner);
        sc.mappingType = type;
        sc.point = moved;
        EXPECT_EQ(sc.P(), type == MappingType::WorldXYZ ? moved : inner.p) << type;
        EXPECT_EQ(sc.PObj(), type == MappingType::ObjectXYZ ? moved : inner.pObj) << type;
        Point2 uv, duv;
        sc.ScreenUV(uv, duv);
        // The screen position takes x and y of the substitute point, so (5, 6, 7) gives (5, 6) and
        // z is dropped.
        EXPECT_EQ(uv, type == MappingType::Screen ? Point2(5.0f, 6.0f) : inner.screenUV) << type;
        // Only the position is replaced. The screen derivatives come from the wrapped context even
        // for the Screen type, so the call still has to be forwarded for them.
        EXPECT_EQ(duv, inner.screenDUV) << type;
    }
}

// Sub-maps are evaluated with the wrapper as their context and may write to it. Field writes must
// not leak into the caller's context, while operations that go through a forwarded method have to
// take effect there.
TEST(OstrelSC, WritesStayInTheWrapperWhileForwardedSettersReachTheWrapped) {
    FakeShadeContext inner;
    inner.mtlNum = 2;
    inner.out.c = Color(0.5f, 0.5f, 0.5f);
    ConstantMap map;
    {
        // The wrapper lives in a block of its own, so the checks after it also cover its
        // destructor: copying fields back on destruction would be caught.
        OstrelSC sc(inner);
        // What a sub-map may do to its context.
        sc.mtlNum = 9;
        sc.doMaps = FALSE;
        sc.out.c = Color(1.0f, 0.0f, 0.0f);
        sc.out.nElements = 4;
        sc.SetNormal(Point3(0.0f, 1.0f, 0.0f));
        sc.SetView(Point3(1.0f, 0.0f, 0.0f));
        sc.SetGBufferID(77);
        sc.PutCache(&map, AColor(0.25f, 0.5f, 0.75f, 1.0f));
        // The setter went to the wrapped context, and the wrapper's copied field is not refreshed.
        // After such a call the two differ: 0 here, 77 there.
        EXPECT_EQ(sc.out.gbufId, 0);
    }
    // The wrapper was given 9; the wrapped context keeps the 2 it had before.
    EXPECT_EQ(inner.mtlNum, 2);
    EXPECT_EQ(inner.doMaps, TRUE);
    EXPECT_EQ(inner.out.c, Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(inner.out.nElements, 0);
    EXPECT_EQ(inner.normal, Point3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(inner.view, Point3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(inner.out.gbufId, 77);
    AColor cached;
    // The cache belongs to the wrapped context, so a colour stored through the wrapper is still
    // there after the wrapper has gone.
    ASSERT_TRUE(inner.GetCache(&map, cached));
    EXPECT_EQ(cached, AColor(0.25f, 0.5f, 0.75f, 1.0f));
    // A second wrapper around the same context reaches the same cache: dropping the entry through
    // it removes what the first one stored.
    OstrelSC again(inner);
    again.TossCache(&map);
    EXPECT_FALSE(inner.GetCache(&map, cached));
}

}  // namespace
