// Expected values come from the noise library's own entry points at points transformed by hand:
// with the default mapping (Object XYZ, no offset, size 1) the pattern point is the context's
// point, and the noise point is that times 1 / size.
#include "noise/noise_eval.h"
#include "framework/xyz_desc.h"
#include "noise_fixture.h"

namespace ostrel::test {
namespace {

namespace p = noise_main;

// The two products are added as written because the tests compare colours with EXPECT_EQ. At g = 0
// this gives c1 and at g = 1 it gives c2, with no rounding, while the form c1 + (c2 - c1) * g
// could miss c2 by a last bit.
AColor Mix(const AColor& c1, const AColor& c2, float g) { return c1 * (1.0f - g) + c2 * g; }
// Alpha takes no part. The order of the sum, green first, matters to the exact comparisons because
// float addition is not associative.
float Mean(const AColor& c) { return (c.g + c.r + c.b) * 0.33333334f; }
// Multiplies by the reciprocal instead of dividing by size, since the two can differ in the last
// bit and the results are compared exactly.
Point3 Scaled(const Point3& q, float size) { return q * (1.0f / size); }

class NoiseEval : public NoiseMapTest {
protected:
    AColor Eval(ShadeContext& ctx) { return map->EvalColor(ctx); }
    // The default mix at noise point q: black to white.
    static AColor Expected(const Point3& q, const NoiseParams& params = {}) {
        // Black and white stand for the two default swatches, so the expected colour is grey at
        // the noise value itself.
        return Mix(Grey(0.0f), Grey(1.0f), EvalNoise(q, params));
    }
};

TEST_F(NoiseEval, DefaultMapIsTheNoiseOfThePointOverTheSize) {
    const Point3 points[] = {{3.7f, -12.2f, 41.9f}, {0.0f, 0.0f, 0.0f}, {-250.5f, 77.0f, 1.0e6f}, {12.5f, 12.5f, 12.5f}};
    Update();
    for (const Point3& at : points) {
        // One context serves all four points, and a colour cached for the last point would be
        // returned for the next one if it were not cleared.
        sc.ClearCache();
        sc.p = at;
        const AColor c = Eval(sc);
        EXPECT_EQ(c, Expected(Scaled(at, 25.0f))) << at.x;
        AColor cached;
        ASSERT_TRUE(sc.GetCache(map, cached));
        EXPECT_EQ(cached, c);
        EXPECT_EQ(map->EvalMono(sc), Mean(c));
    }
}

TEST_F(NoiseEval, NoiseFunctionFractalAndUVWModeReachTheRecord) {
    const struct {
        int function, fractal, uvw;
    } cases[] = {{6, 0, 0}, {2, 3, 1}, {4, 7, 2}, {0, 5, 0}};
    // The map is not reset between cases, so each case writes every parameter it depends on. The
    // last case also has to put the UVW mode back to 0.
    for (const auto& c : cases) {
        map->pblock->SetValue(p::noise_function, 0, c.function);
        map->pblock->SetValue(p::fractalType, 0, c.fractal);
        map->pblock->SetValue(p::UVWdistortion, 0, c.uvw);
        map->pblock->SetValue(p::phase, 0, 0.3f);
        Update();
        sc.ClearCache();
        NoiseParams params;
        params.noiseFunction = c.function;
        params.fractalType = c.fractal;
        params.phase = 0.3f;
        Point3 q = Scaled(sc.p, 25.0f);
        // The UVW mode acts on the point after it was divided by the size. Applied to the
        // object-space point before scaling, it would not in general give the same noise point.
        ApplyUVWMode(q, c.uvw);
        EXPECT_EQ(Eval(sc), Expected(q, params)) << c.function << " " << c.fractal << " " << c.uvw;
    }
}

TEST_F(NoiseEval, MapsOffGiveTransparentBlackAndNoBump) {
    Update();
    // The early way out must leave the cache empty, or the same sample would keep its transparent
    // black after maps are switched on again.
    sc.doMaps = FALSE;
    EXPECT_EQ(Eval(sc), AColor(0.0f, 0.0f, 0.0f, 0.0f));
    AColor cached;
    EXPECT_FALSE(sc.GetCache(map, cached));
    EXPECT_EQ(map->EvalNormalPerturb(sc), Point3(0.0f, 0.0f, 0.0f));
}

TEST_F(NoiseEval, RejectedPointsGiveTransparentBlackUncached) {
    map->pbXYZ->SetValue(xyz_map, 0, MappingType::Channel2D);
    map->pbXYZ->SetValue(xyz_tile_x, 0, TilingMode::None);
    Update();
    // With no tiling in x, u = 1.5 lies outside the 0 to 1 tile and the point is rejected, whereas
    // 0.5 further down lies inside it.
    sc.uvw[1] = Point3(1.5f, 0.5f, 0.0f);
    EXPECT_EQ(Eval(sc), AColor(0.0f, 0.0f, 0.0f, 0.0f));
    AColor cached;
    EXPECT_FALSE(sc.GetCache(map, cached));
    EXPECT_EQ(map->EvalNormalPerturb(sc), Point3(0.0f, 0.0f, 0.0f));
    // The cache is deliberately not cleared here. Had the rejected point been stored, this Eval
    // would return its zero alpha and the check would fail.
    sc.uvw[1] = Point3(0.5f, 0.5f, 0.0f);
    EXPECT_NE(Eval(sc).a, 0.0f);
}

// Thresholds that put every value below the low one (g = 0) or above the high one (g = 1).
TEST_F(NoiseEval, MixAtTheEndsIsExactlyOneColour) {
    const AColor a(0.2f, 0.4f, 0.6f, 0.5f), b(0.9f, 0.8f, 0.7f, 0.25f);
    const struct {
        float low, high;
        bool maps;
        AColor expected;
    } cases[] = {
        {999.0f, 1000.0f, false, Grey(0.0f)},
        {0.0f, 1.0e-6f, false, Grey(1.0f)},
        {999.0f, 1000.0f, true, a},
        {0.0f, 1.0e-6f, true, b},
    };
    for (const auto& c : cases) {
        // Reset empties the colour slots and restores the parameters, so a case with maps leaves
        // nothing behind for a later one.
        map->Reset();
        if (c.maps) {
            Plug(noise_sub_color1, a);
            Plug(noise_sub_color2, b);
        }
        map->pblock->SetValue(p::thresholdLow, 0, c.low);
        map->pblock->SetValue(p::thresholdHigh, 0, c.high);
        Update();
        sc.ClearCache();
        EXPECT_EQ(Eval(sc), c.expected) << c.low << " " << c.maps;
    }
}

TEST_F(NoiseEval, CurveRemapsTheValue) {
    map->pbCurve->SetValue(noise_curve::enableCurve, 0, TRUE);
    ICurve* curve = map->curveCtl->GetControlCurve(0);
    CurvePoint end = curve->GetPoint(0, 1);
    // Lowering the end point's y to 0.5 makes the curve differ from the one a new map starts with.
    end.p.y = 0.5f;
    curve->SetPoint(0, 1, &end);
    Update();
    const float raw = EvalNoise(Scaled(sc.p, 25.0f), NoiseParams{});
    const float g = curve->GetValue(0, raw);
    // Guards the test itself: if the curve left this value unchanged, the last check would pass
    // even when the map ignored the curve.
    EXPECT_NE(g, raw);
    EXPECT_EQ(Eval(sc), Mix(Grey(0.0f), Grey(1.0f), g));
}

TEST_F(NoiseEval, FilteredColourFollowsTheFootprintButTheBumpNever) {
    map->pbXYZ->SetValue(xyz_filtering, 0, 1.0f);
    Update();
    sc.dpdx = Point3(50.0f, 0.0f, 0.0f);  // width 2 in noise units: faded, not gone
    sc.dpdy = Point3(0.0f, 10.0f, 0.0f);
    // The derivatives are scaled by the same 1 / 25 as the point, so 50 becomes 2 and 10 becomes
    // 0.4 in noise units. Scaling only the point would filter over a footprint 25 times too wide.
    const Point3 q = Scaled(sc.p, 25.0f);
    const float f = 1.0f / 25.0f;
    const float filtered = EvalNoiseFiltered(q, sc.dpdx * f, sc.dpdy * f, NoiseParams{});
    // Without a real difference between the filtered and the plain value, the two colour checks
    // below could not tell them apart.
    ASSERT_NE(filtered, EvalNoise(q, NoiseParams{}));

    sc.filterMaps = TRUE;
    EXPECT_EQ(Eval(sc), Mix(Grey(0.0f), Grey(1.0f), filtered));
    const Point3 bumpFiltered = map->EvalNormalPerturb(sc);
    // The colour stored while filtering was on belongs to the same sample, so it has to go before
    // the unfiltered one can be seen.
    sc.ClearCache();
    sc.filterMaps = FALSE;
    EXPECT_EQ(Eval(sc), Expected(q));
    EXPECT_EQ(map->EvalNormalPerturb(sc), bumpFiltered);
}

// The bump by hand: Object XYZ with no rotation differentiates along the three axes.
Point3 HandBump(const Point3& q, float m1, const Point3& b1, float m2, const Point3& b2) {
    // Forward differences: each axis is stepped by 0.001 in noise space, which at size 25 is 0.025
    // in object space, and the change is multiplied by nearly 1000 to give a slope. The slope is
    // negated and weighted by m2 - m1, because a mix m1 * (1 - d) + m2 * d changes with d at that
    // rate. The sub-maps' own bumps are blended with the same weights as their colours. For plain
    // black and white swatches m2 - m1 is 1 and the result is n alone.
    const NoiseParams params;
    const float d = EvalNoise(q, params);
    const Point3 axes[3] = {{0.001f, 0.0f, 0.0f}, {0.0f, 0.001f, 0.0f}, {0.0f, 0.0f, 0.001f}};
    Point3 n;
    for (int i = 0; i < 3; ++i) n[i] = -((EvalNoise(q + axes[i], params) - d) * 999.99994f);
    return b2 * d + n * (m2 - m1) + b1 * (1.0f - d);
}

// The colour evaluation obeys the colour maps' switches; the bump takes a present map anyway.
TEST_F(NoiseEval, ColourMapsSwitchedOffCountForTheBumpOnly) {
    const Point3 q = Scaled(sc.p, 25.0f);
    const AColor swatch1 = Grey(0.0f), swatch2 = Grey(1.0f);
    Update();
    EXPECT_EQ(map->EvalNormalPerturb(sc), HandBump(q, Mean(swatch1), {}, Mean(swatch2), {}));

    auto* m1 = Plug(noise_sub_color1, AColor(1.0f, 0.0f, 0.0f, 0.5f));
    m1->perturb = Point3(0.1f, 0.2f, 0.3f);
    auto* m2 = Plug(noise_sub_color2, AColor(0.0f, 0.5f, 1.0f, 1.0f));
    m2->perturb = Point3(-0.3f, 0.0f, 0.6f);
    // Computed once and compared in both passes of the loop, since the expected bump does not
    // depend on the switches.
    const Point3 withMaps = HandBump(q, m1->EvalMono(sc), m1->perturb, m2->EvalMono(sc), m2->perturb);
    for (const BOOL on : {TRUE, FALSE}) {
        map->pblock->SetValue(p::map1Enabled, 0, on);
        map->pblock->SetValue(p::map2Enabled, 0, on);
        Update();
        // The switches changed but the sample did not, so the colour from the previous pass would
        // still be served.
        sc.ClearCache();
        const float g = EvalNoise(q, NoiseParams{});
        EXPECT_EQ(Eval(sc), on ? Mix(m1->color, m2->color, g) : Mix(swatch1, swatch2, g)) << on;
        EXPECT_EQ(map->EvalNormalPerturb(sc), withMaps) << on;
    }
}

// Four maps lie between the tested map and the probe, and each has two slots in use. Following
// every path anew would reach the probe along 2^5 = 32 of them, so the count of 6 holds only if
// each level reuses its results within a sample.
TEST_F(NoiseEval, AMapBothColourSlotsShareIsBumpedOncePerSample) {
    // The deepest map's colour (for the mono value its parent asks for) and its bump, once each:
    // a colour query of each of its slots, then a mono and a bump query of each.
    ExpectSharedMapsBumpedOncePerSample({noise_sub_color1, noise_sub_color2}, 6);
}

TEST_F(NoiseEval, DistortionMovesThePointOnlyWithItsSwitchAndMap) {
    const Point3 d(0.7f, -1.3f, 2.1f);
    const float strength = 2.5f;
    const AColor strengthColour = Grey(0.4f);
    const struct {
        BOOL use;
        bool distortionMap, strengthMap, moves;
    } cases[] = {
        {FALSE, true, true, false},
        {TRUE, false, false, false},
        {TRUE, false, true, false},
        {TRUE, true, false, true},
        {TRUE, true, true, true},
    };
    for (const auto& c : cases) {
        map->Reset();
        ConstantMap* distortion = c.distortionMap ? Plug(noise_sub_distortion, Grey(0.0f)) : nullptr;
        // The offset comes from the distortion map's bump vector, not from its colour, which is
        // black here.
        if (distortion) distortion->perturb = d;
        ConstantMap* factor = c.strengthMap ? Plug(noise_sub_strength, strengthColour) : nullptr;
        map->pblock->SetValue(p::useDistortion, 0, c.use);
        map->pblock->SetValue(p::distortionStr, 0, strength);
        Update();
        sc.ClearCache();
        Point3 moved = sc.p;
        // The offset is added in object space, before the division by the size. For x, 0.7 * 2.5 =
        // 1.75 moves 3.7 to 5.45, and a strength map of 0.4 reduces the shift to about 0.7. The
        // order of the products follows the exact comparison.
        if (c.moves) moved += factor ? (d * strength) * factor->EvalMono(sc) : d * strength;
        EXPECT_EQ(Eval(sc), Expected(Scaled(moved, 25.0f))) << c.use << c.distortionMap << c.strengthMap;
        if (c.moves) {
            // The distortion map must be evaluated in the sample's own context, not in a copy of
            // it.
            EXPECT_EQ(distortion->lastContext, &sc);
        }
    }
}

TEST_F(NoiseEval, SizeMapScalesThePointWhileSwitchedOn) {
    auto* sizeMap = Plug(ParamMapSlot(1), Grey(0.5f));
    for (const BOOL on : {TRUE, FALSE}) {
        map->pbMaps->SetValue(noise_maps::Switch(1), 0, on);
        Update();
        sc.ClearCache();
        // The size map multiplies the size parameter: 0.5 * 25 = 12.5, so the noise point is twice
        // as far from the origin as without the map.
        const float s = on ? sizeMap->EvalMono(sc) * 25.0f : 25.0f;
        EXPECT_EQ(Eval(sc), Expected(Scaled(sc.p, s))) << on;
        // It scales the point, never the record.
        EXPECT_FALSE(map->useParamMaps);
        const NoiseParams record = map->GetNoiseParams(sc);
        EXPECT_EQ(record.levels, 3.0f);
        EXPECT_EQ(record.thresholdHigh, 1.0f);
    }
    // A size of zero gives a defined colour.
    sizeMap->color = Grey(0.0f);
    // The loop above ended with the switch off, and the zero would never reach the size without
    // this.
    map->pbMaps->SetValue(noise_maps::Switch(1), 0, TRUE);
    Update();
    sc.ClearCache();
    const AColor c = Eval(sc);
    // A comparison with NaN is false, so these two bounds also reject a NaN that a division by
    // zero could lead to.
    EXPECT_GE(c.r, 0.0f);
    EXPECT_LE(c.r, 1.0f);
}

// Parameter map N scales one number of the record, by its map's mono value, whatever the others.
TEST_F(NoiseEval, EachParameterMapScalesItsOwnNumber) {
    // The values all differ from one another, so a map wired to the wrong field, or two fields
    // exchanged, shows up as a mismatch. Map 1 is absent because it scales the point.
    const struct {
        int n;
        ParamID param;
        float value;
        float NoiseParams::*field;
    } rows[] = {
        {2, p::thresholdLow, 0.3f, &NoiseParams::thresholdLow},
        {3, p::thresholdHigh, 0.9f, &NoiseParams::thresholdHigh},
        {4, p::phase, 2.0f, &NoiseParams::phase},
        {5, p::worleySpread, 4.0f, &NoiseParams::worleySpread},
        {6, p::wF1, 1.5f, &NoiseParams::wF1},
        {7, p::wF2, -0.5f, &NoiseParams::wF2},
        {8, p::wF3, 0.25f, &NoiseParams::wF3},
        {9, p::wF4, 0.125f, &NoiseParams::wF4},
        {10, p::levels, 5.0f, &NoiseParams::levels},
        {11, p::fractalOffset, 0.75f, &NoiseParams::fractalOffset},
        {12, p::fractalGain, 6.0f, &NoiseParams::fractalGain},
        {13, p::fractalLacunarity, 2.5f, &NoiseParams::fractalLacunarity},
        {14, p::fractalH, 0.8f, &NoiseParams::fractalH},
    };
    for (const auto& r : rows) map->pblock->SetValue(r.param, 0, r.value);
    const AColor factor(4.0f, 4.0f, 4.0f, 1.0f);
    for (const auto& scaled : rows) {
        // The map plugged for the previous row has to leave, or its field would be scaled along
        // with this row's.
        for (int n = 1; n <= noise_maps::kCount; ++n) map->SetSubTexmap(ParamMapSlot(n), nullptr);
        auto* sub = Plug(ParamMapSlot(scaled.n), factor);
        for (const BOOL on : {TRUE, FALSE}) {
            map->pbMaps->SetValue(noise_maps::Switch(scaled.n), 0, on);
            Update();
            const NoiseParams record = map->GetNoiseParams(sc);
            for (const auto& r : rows) {
                // Only the matching row changes, and only while its switch is on: map 2 with a
                // mono value of 4 turns the low threshold 0.3 into 1.2 and leaves the other twelve
                // numbers as they are.
                const float expected = on && r.n == scaled.n ? sub->EvalMono(sc) * r.value : r.value;
                EXPECT_EQ(record.*r.field, expected) << "map " << scaled.n << " field " << r.n << " on " << on;
            }
        }
    }
}

TEST_F(NoiseEval, ScaledThresholdsKeepTheirOrder) {
    map->pblock->SetValue(p::thresholdLow, 0, 0.3f);
    map->pblock->SetValue(p::thresholdHigh, 0, 0.9f);
    Plug(ParamMapSlot(2), AColor(4.0f, 4.0f, 4.0f, 1.0f));
    Update();
    // Scaling happens after Update has ordered the cached pair, so 0.3 * 4 = 1.2 ends up above the
    // high threshold 0.9 and is not swapped back.
    const NoiseParams record = map->GetNoiseParams(sc);
    EXPECT_GT(record.thresholdLow, record.thresholdHigh);
    EXPECT_EQ(record.thresholdHigh, 0.9f);
    // The noise functions then leave the value unthresholded.
    NoiseParams plain;
    // Taken from the record and not written as 1.2f, so that both evaluations use the same float
    // to the last bit.
    plain.thresholdLow = record.thresholdLow;
    plain.thresholdHigh = 0.9f;
    EXPECT_EQ(Eval(sc), Expected(Scaled(sc.p, 25.0f), plain));
}

}  // namespace
}  // namespace ostrel::test
