// The wood map's evaluations against the wood pattern at points transformed by hand: Object XYZ
// mapping with the identity transform gives the context's point, divided by the size.
#include "framework/xyz_desc.h"
#include "map_fixture.h"
#include "maps/wood_map.h"

namespace ostrel::test {
namespace {

namespace p = wood_main;

class WoodEval : public MapTest<OstrelWood> {
protected:
    // The pattern point of the context's point under the default size of 3.
    Point3 PatternPoint(float size = 3.0f) const { return sc.p * (1.0f / size); }
    static AColor Mix(const AColor& c1, const AColor& c2, const AColor& c3, float t, float u) {
        return (c1 * (1.0f - t) + c2 * t) * (1.0f - u) + c3 * u;
    }
    AColor C1() const { return AColor(0.768f, 0.568f, 0.25f, 1.0f); }
    AColor C2() const { return AColor(0.392f, 0.243f, 0.0f, 1.0f); }
    AColor C3() const { return AColor(0.549f, 0.337f, 0.0f, 1.0f); }
    static void ExpectNear(const AColor& a, const AColor& b) {
        EXPECT_NEAR(a.r, b.r, 1e-6f);
        EXPECT_NEAR(a.g, b.g, 1e-6f);
        EXPECT_NEAR(a.b, b.b, 1e-6f);
        EXPECT_NEAR(a.a, b.a, 1e-6f);
    }
    // The default map's colour with record w at pattern point q, the grain of amount a.
    AColor Expected(const Point3& q, const WoodParams& w, float amount = 0.2f, bool grain = true) const {
        Point3 g;
        const float t = WoodRings(q, g, w);
        return Mix(C1(), C2(), C3(), t, grain ? WoodGrain(g, amount, 5.0f) : 0.0f);
    }
};

TEST_F(WoodEval, DefaultMapAtSeveralPoints) {
    Update();
    for (const Point3& at : {Point3(3.7f, -12.2f, 41.9f), Point3(-0.4f, 0.3f, -7.0f), Point3(120.0f, 55.0f, 3.0f)}) {
        sc.ClearCache();
        sc.p = at;
        ExpectNear(map->EvalColor(sc), Expected(PatternPoint(), WoodParams{}));
    }
}

TEST_F(WoodEval, MapsOffAndTheCache) {
    Update();
    sc.doMaps = FALSE;
    EXPECT_EQ(map->EvalColor(sc), AColor(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(map->EvalNormalPerturb(sc), Point3(0.0f, 0.0f, 0.0f));
    AColor cached;
    EXPECT_FALSE(sc.GetCache(map, cached));
    sc.doMaps = TRUE;
    const AColor first = map->EvalColor(sc);
    sc.p = Point3(50.0f, 50.0f, 50.0f);
    EXPECT_EQ(map->EvalColor(sc), first);  // the same sample: from the cache
    sc.ClearCache();
    EXPECT_NE(map->EvalColor(sc), first);
}

// The grain: none at a cached amount of 0.001 or below whatever its map says; its map scales the
// amount and the frequency map the frequency; a locked grain takes colour 2.
TEST_F(WoodEval, GrainAmountLockAndMaps) {
    const Point3 q = PatternPoint();
    Point3 g;
    const float t = WoodRings(q, g, WoodParams{});

    map->pblock->SetValue(p::grainStr, 0, 0.001f);
    Plug(WoodParamMapSlot(15), Grey(1.0f));
    Update();
    ExpectNear(map->EvalColor(sc), Mix(C1(), C2(), C3(), t, 0.0f));

    map->pblock->SetValue(p::grainStr, 0, 0.5f);
    Plug(WoodParamMapSlot(15), Grey(0.0f));
    Plug(WoodParamMapSlot(16), Grey(0.5f));
    Update();
    sc.ClearCache();
    ExpectNear(map->EvalColor(sc), Mix(C1(), C2(), C3(), t, WoodGrain(g, 0.0f, 2.5f)));

    map->pblock->SetValue(p::grainLock, 0, TRUE);
    Plug(WoodParamMapSlot(15), Grey(0.8f));
    Update();
    sc.ClearCache();
    ExpectNear(map->EvalColor(sc), Mix(C1(), C2(), C2(), t, WoodGrain(g, 0.4f, 2.5f)));
}

// The colour maps replace their swatches while switched on; the ring record's maps scale their
// numbers, the size map the size.
TEST_F(WoodEval, ColourMapsAndParameterMaps) {
    const AColor red(1.0f, 0.0f, 0.0f, 0.5f), blue(0.0f, 0.0f, 1.0f, 1.0f);
    Plug(wood_sub_color1, red);
    Plug(wood_sub_color3, blue);
    map->pblock->SetValue(p::map3Enabled, 0, FALSE);
    Plug(WoodParamMapSlot(2), Grey(0.5f));   // treshLow 0.3 -> 0.15
    Plug(WoodParamMapSlot(14), Grey(0.2f));  // angleRad 15 -> 3
    Plug(WoodParamMapSlot(1), Grey(0.5f));   // size 3 -> 1.5
    Update();
    WoodParams w;
    w.treshLow = 0.3f * 0.5f;
    w.angleRad = 15.0f * 0.2f;
    Point3 g;
    const float t = WoodRings(PatternPoint(1.5f), g, w);
    ExpectNear(map->EvalColor(sc), Mix(red, C2(), C3(), t, WoodGrain(g, 0.2f, 5.0f)));
}

TEST_F(WoodEval, DistortionMovesThePointBeforeTheSize) {
    auto* d = Plug(wood_sub_distortion, Grey(0.0f));
    d->perturb = Point3(10.0f, -20.0f, 5.0f);
    Plug(wood_sub_strength, Grey(0.5f));
    map->pblock->SetValue(p::useDistortion, 0, TRUE);
    map->pblock->SetValue(p::distortionStr, 0, 2.0f);
    Update();
    const Point3 moved = (sc.p + Point3(10.0f, -20.0f, 5.0f) * 2.0f * 0.5f) * (1.0f / 3.0f);
    ExpectNear(map->EvalColor(sc), Expected(moved, WoodParams{}));
    map->pblock->SetValue(p::useDistortion, 0, FALSE);
    Update();
    sc.ClearCache();
    ExpectNear(map->EvalColor(sc), Expected(PatternPoint(), WoodParams{}));
}

// Filtering integrates over twice the footprint: derivatives of 0.3 under a size of 3 give 0.2.
TEST_F(WoodEval, FilteredFootprintAndSamples) {
    sc.dpdx = Point3(0.3f, 0.0f, 0.0f);
    sc.dpdy = Point3(0.0f, 0.3f, 0.0f);
    map->pblock->SetValue(p::samples, 0, 3);
    Update();
    const AColor plain = map->EvalColor(sc);
    ExpectNear(plain, Expected(PatternPoint(), WoodParams{}));  // samples change nothing unfiltered
    sc.ClearCache();
    sc.filterMaps = TRUE;
    WoodParams w;
    w.samples = 3;
    Point3 g;
    const float t = WoodRingsFiltered(PatternPoint(), Point3(0.2f, 0.0f, 0.0f), Point3(0.0f, 0.2f, 0.0f), g, w);
    ExpectNear(map->EvalColor(sc), Mix(C1(), C2(), C3(), t, WoodGrain(g, 0.2f, 5.0f)));
}

// A point outside [0, 1] on a None-tiled axis is still wood, opaque.
TEST_F(WoodEval, RejectedPointStillGivesWood) {
    map->pbXYZ->SetValue(xyz_map, 0, MappingType::Channel2D);
    map->pbXYZ->SetValue(xyz_tile_x, 0, TilingMode::None);
    sc.uvw[1] = Point3(1.7f, 0.4f, 0.0f);
    Update();
    const AColor c = map->EvalColor(sc);
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_GT(c.r, 0.0f);
}

// With black and white swatches and no grain the bump is the negated ring gradient along the
// helper's unit basis, taken in pattern space by steps of 0.001.
TEST_F(WoodEval, BumpIsTheRingGradient) {
    map->pblock->SetValue(p::color1, 0, Color(0.0f, 0.0f, 0.0f));
    map->pblock->SetValue(p::color2, 0, Color(1.0f, 1.0f, 1.0f));
    map->pblock->SetValue(p::grainStr, 0, 0.0f);
    sc.p = Point3(20.5f, -3.0f, 7.0f);
    Update();
    const Point3 q = PatternPoint();
    Point3 g;
    const float d = WoodRings(q, g, WoodParams{});
    const Point3 axes[3] = {Point3(1.0f, 0.0f, 0.0f), Point3(0.0f, 1.0f, 0.0f), Point3(0.0f, 0.0f, 1.0f)};
    Point3 gradient;
    for (int i = 0; i < 3; ++i) gradient[i] = (WoodRings(q + axes[i] * 0.001f, g, WoodParams{}) - d) * 999.99994f;
    ASSERT_GT(Length(gradient), 0.01f);
    const Point3 bump = map->EvalNormalPerturb(sc);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(bump[i], -gradient[i], 1e-4f) << i;

    // A colour map counts here while switched off: its mono value and its bump.
    auto* m1 = Plug(wood_sub_color1, Grey(0.25f));
    m1->perturb = Point3(1.0f, 2.0f, 3.0f);
    map->pblock->SetValue(p::map1Enabled, 0, FALSE);
    Update();
    sc.ClearCache();
    const Point3 mixed = map->EvalNormalPerturb(sc);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(mixed[i], -gradient[i] * 0.75f + m1->perturb[i] * (1.0f - d), 1e-4f) << i;
}

TEST_F(WoodEval, EqualColoursGiveNoBump) {
    for (const float grain : {0.0f, 0.7f}) {
        for (const ParamID c : {p::color1, p::color2, p::color3}) map->pblock->SetValue(c, 0, Color(0.4f, 0.4f, 0.4f));
        map->pblock->SetValue(p::grainStr, 0, grain);
        Update();
        for (const Point3& at : {Point3(1.0f, 2.0f, 3.0f), Point3(-40.0f, 17.0f, 0.5f)}) {
            sc.p = at;
            sc.ClearCache();
            const Point3 b = map->EvalNormalPerturb(sc);
            EXPECT_NEAR(Length(b), 0.0f, 1e-5f) << grain;
        }
    }
}

TEST_F(WoodEval, AMapAllColourSlotsShareIsBumpedOncePerSample) {
    // The deepest map's colour (for the mono value its parent asks for) and its bump, once each:
    // a colour query of each of its three slots, then a mono and a bump query of each.
    ExpectSharedMapsBumpedOncePerSample({wood_sub_color1, wood_sub_color2, wood_sub_color3}, 9);
}

}  // namespace
}  // namespace ostrel::test
