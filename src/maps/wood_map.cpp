#include "maps/wood_map.h"

#include "framework/color_mix.h"
#include "maps/wood_rollouts.h"

#include <utility>

namespace ostrel {

namespace {

using wood_maps::Switch;

// A number of the ring record and the parameter map that scales it, in the order in which the
// maps are evaluated.
struct ScaledField {
    float WoodParams::*field;
    int paramMap;
};

constexpr ScaledField kScaledFields[] = {
    {&WoodParams::treshLow, 2},   {&WoodParams::treshHigh, 3},      {&WoodParams::skew, 4},
    {&WoodParams::widthVariation, 5}, {&WoodParams::gainVariation, 6}, {&WoodParams::trunkStr, 7},
    {&WoodParams::trunkFreq, 8},  {&WoodParams::radialStr, 9},      {&WoodParams::radialFreq, 10},
    {&WoodParams::radialZ, 11},   {&WoodParams::angleStr, 12},      {&WoodParams::angleFreq, 13},
    {&WoodParams::angleRad, 14},
};

constexpr int kSizeMap = 1;
constexpr int kGrainAmountMap = 15;
constexpr int kGrainFrequencyMap = 16;

// Below this cached grain amount there is no grain, whatever its map says.
constexpr float kGrainThreshold = 0.001f;

// The bump's finite-difference step, and its reciprocal as single precision stores it.
constexpr float kBumpStep = 0.001f;
constexpr float kBumpScale = 999.99994f;

float Mean(const Color& c) { return (c.r + c.g + c.b) * 0.33333334f; }

}  // namespace

void OstrelWood::Reset() {
    namespace p = wood_main;
    const TimeValue t = GetCOREInterface()->GetTime();
    ResetTextureOutput();
    MakeCurveControl();
    pbCurve->SetValue(wood_curve::enableCurve, t, FALSE);
    ClearSubMaps();
    pblock->SetValue(p::color1, t, Color(0.768f, 0.568f, 0.25f));
    pblock->SetValue(p::color2, t, Color(0.392f, 0.243f, 0.0f));
    pblock->SetValue(p::color3, t, Color(0.549f, 0.337f, 0.0f));
    pblock->SetValue(p::map1Enabled, t, TRUE);
    pblock->SetValue(p::map2Enabled, t, TRUE);
    pblock->SetValue(p::map3Enabled, t, TRUE);
    pblock->SetValue(p::distortionStr, t, 0.1f);
    pblock->SetValue(p::useDistortion, t, FALSE);
    pblock->SetValue(p::grainStr, t, 0.2f);
    pblock->SetValue(p::grainFreq, t, 5.0f);
    pblock->SetValue(p::grainLock, t, FALSE);
    pblock->SetValue(p::size, t, 3.0f);
    pblock->SetValue(p::woodType, t, static_cast<int>(WoodType::Radial));
    pblock->SetValue(p::trunkStr, t, 1.0f);
    pblock->SetValue(p::trunkFreq, t, 0.04f);
    pblock->SetValue(p::radialStr, t, 0.25f);
    pblock->SetValue(p::radialFreq, t, 0.1f);
    pblock->SetValue(p::radialZ, t, 0.01f);
    pblock->SetValue(p::angleStr, t, 0.1f);
    pblock->SetValue(p::angleFreq, t, 1.0f);
    pblock->SetValue(p::angleRad, t, 15.0f);
    pblock->SetValue(p::widthVariation, t, 0.5f);
    pblock->SetValue(p::gainVariation, t, 0.75f);
    pblock->SetValue(p::treshLow, t, 0.3f);
    pblock->SetValue(p::treshHigh, t, 1.0f);
    pblock->SetValue(p::skew, t, 0.75f);
    pblock->SetValue(p::randomSeed, t, 12.345f);
    pblock->SetValue(p::samples, t, 4);
    for (int n = 1; n <= wood_maps::kCount; ++n) pbMaps->SetValue(Switch(n), t, TRUE);
    OstrelXYZ::Reset(pbXYZ, validity, MappingType::ObjectXYZ, TilingMode::Continue, TilingMode::Continue,
                     TilingMode::Continue);
    validity = NEVER;
}

// The curve block is read with the others; without it there is nothing to update.
void OstrelWood::Update(TimeValue t, Interval& valid) {
    if (!pbCurve) return;
    OstrelOutputMap::Update(t, valid);
}

void OstrelWood::ReadParams(TimeValue t) {
    namespace p = wood_main;
    WoodParams& w = woodParams;
    pblock->GetValue(p::color1, t, color1, validity);
    pblock->GetValue(p::color2, t, color2, validity);
    pblock->GetValue(p::color3, t, color3, validity);
    color1.ClampMinMax();
    color2.ClampMinMax();
    color3.ClampMinMax();
    pblock->GetValue(p::map1Enabled, t, mapOn[wood_sub_color1], validity);
    pblock->GetValue(p::map2Enabled, t, mapOn[wood_sub_color2], validity);
    pblock->GetValue(p::map3Enabled, t, mapOn[wood_sub_color3], validity);
    pblock->GetValue(p::distortionStr, t, distortionStr, validity);
    pblock->GetValue(p::useDistortion, t, useDistortion, validity);
    pblock->GetValue(p::grainStr, t, grainStr, validity);
    pblock->GetValue(p::grainFreq, t, grainFreq, validity);
    pblock->GetValue(p::grainLock, t, grainLock, validity);
    pblock->GetValue(p::size, t, size, validity);
    pblock->GetValue(p::woodType, t, w.woodType, validity);
    pblock->GetValue(p::trunkStr, t, w.trunkStr, validity);
    pblock->GetValue(p::trunkFreq, t, w.trunkFreq, validity);
    pblock->GetValue(p::radialStr, t, w.radialStr, validity);
    pblock->GetValue(p::radialFreq, t, w.radialFreq, validity);
    pblock->GetValue(p::radialZ, t, w.radialZ, validity);
    pblock->GetValue(p::angleStr, t, w.angleStr, validity);
    pblock->GetValue(p::angleFreq, t, w.angleFreq, validity);
    pblock->GetValue(p::angleRad, t, w.angleRad, validity);
    pblock->GetValue(p::widthVariation, t, w.widthVariation, validity);
    pblock->GetValue(p::gainVariation, t, w.gainVariation, validity);
    pblock->GetValue(p::treshLow, t, w.treshLow, validity);
    pblock->GetValue(p::treshHigh, t, w.treshHigh, validity);
    pblock->GetValue(p::skew, t, w.skew, validity);
    pblock->GetValue(p::randomSeed, t, w.randomSeed, validity);
    pblock->GetValue(p::samples, t, w.samples, validity);
    for (int n = 1; n <= wood_maps::kCount; ++n)
        pbMaps->GetValue(Switch(n), t, mapOn[WoodParamMapSlot(n)], validity);
    // The evaluation wants them in order; the block keeps what the user set.
    if (!(w.treshHigh >= w.treshLow)) std::swap(w.treshLow, w.treshHigh);

    // The size and grain maps scale numbers outside the record.
    useParamMaps = false;
    for (const ScaledField& f : kScaledFields) {
        const int slot = WoodParamMapSlot(f.paramMap);
        if (subMaps[slot] && mapOn[slot]) useParamMaps = true;
    }
    pbCurve->GetValue(wood_curve::enableCurve, t, enableCurve, validity);
    EnableControls();
}

void OstrelWood::EnableControls() {
    if (!pblock) return;
    IParamMap2* map = pblock->GetMap();
    if (!map) return;
    // Read for the enabling alone: the cached fields belong to Update, and render threads may be
    // reading them while the rollout changes.
    namespace p = wood_main;
    Interval valid = FOREVER;
    BOOL distortion = FALSE, locked = FALSE;
    pblock->GetValue(p::useDistortion, 0, distortion, valid);
    pblock->GetValue(p::grainLock, 0, locked, valid);
    const struct {
        ParamID id;
        BOOL on;
    } controls[] = {
        {p::color3, !locked},        {p::map3, !locked}, {p::map3Enabled, !locked},
        {p::distortionStr, distortion}, {p::map4, distortion}, {p::map5, distortion},
    };
    for (const auto& c : controls) map->Enable(c.id, c.on);
}

void OstrelWood::InstallRolloutProcs() {
    pblock->GetDesc()->SetUserDlgProc(new (std::nothrow) OstrelWoodDlgProc(this));
    pbCurve->GetDesc()->SetUserDlgProc(new (std::nothrow) OstrelCurveDlgProc(this));
}

float OstrelWood::Scaled(ShadeContext& sc, float value, int paramMap) const {
    const int slot = WoodParamMapSlot(paramMap);
    return mapOn[slot] && subMaps[slot] ? subMaps[slot]->EvalMono(sc) * value : value;
}

WoodParams OstrelWood::GetWoodParams(ShadeContext& sc) const {
    WoodParams r = woodParams;
    if (!useParamMaps) return r;
    // The scaled thresholds are taken as they come.
    for (const ScaledField& f : kScaledFields) r.*f.field = Scaled(sc, r.*f.field, f.paramMap);
    return r;
}

OstrelWood::Grain OstrelWood::GrainAt(ShadeContext& sc) const {
    return {grainStr > kGrainThreshold, Scaled(sc, grainStr, kGrainAmountMap), Scaled(sc, grainFreq, kGrainFrequencyMap)};
}

void OstrelWood::ApplyDistortion(ShadeContext& sc, Point3& p) const {
    Texmap* distortion = subMaps[wood_sub_distortion];
    if (!distortion) return;
    const Point3 v = distortion->EvalNormalPerturb(sc);
    if (Texmap* strength = subMaps[wood_sub_strength])
        p += v * distortionStr * strength->EvalMono(sc);
    else
        p += v * distortionStr;
}

void OstrelWood::ToPatternSpace(ShadeContext& sc, Point3& p, Point3& dpdx, Point3& dpdy) const {
    if (useDistortion) ApplyDistortion(sc, p);
    // The filtered rings integrate over twice the pixel's footprint. A size of 0 (from its map)
    // gives a point that is not finite, which the pattern answers with a defined value in [0, 1].
    const float s = Scaled(sc, size, kSizeMap);
    p *= 1.0f / s;
    dpdx *= 2.0f / s;
    dpdy *= 2.0f / s;
}

float OstrelWood::Curve(ShadeContext& sc, float v) const {
    return enableCurve && curveCtl ? CurveValue(curveCtl, sc.CurTime(), v) : v;
}

// A point the coordinate helper rejects is not an error: the wood is drawn where it left it.
bool OstrelWood::ComputeColor(ShadeContext& sc, AColor& c) {
    const WoodParams params = GetWoodParams(sc);
    const Grain grain = GrainAt(sc);
    Point3 p(0.0f, 0.0f, 0.0f), dpdx(0.0f, 0.0f, 0.0f), dpdy(0.0f, 0.0f, 0.0f);
    // Only the filtered rings use the derivatives, and the context works them out when asked.
    if (sc.filterMaps)
        xyz.GetPointAndDerivatives(sc, p, dpdx, dpdy);
    else
        xyz.GetPoint(sc, p);
    ToPatternSpace(sc, p, dpdx, dpdy);
    Point3 g(0.0f, 0.0f, 0.0f);
    float t = sc.filterMaps ? WoodRingsFiltered(p, dpdx, dpdy, g, params) : WoodRings(p, g, params);
    const float u = grain.on ? WoodGrain(g, grain.amount, grain.frequency) : 0.0f;

    Texmap* m1 = subMaps[wood_sub_color1];
    Texmap* m2 = subMaps[wood_sub_color2];
    Texmap* m3 = subMaps[wood_sub_color3];
    const AColor c1 = mapOn[wood_sub_color1] && m1 ? m1->EvalColor(sc) : AColor(color1, 1.0f);
    const AColor c2 = mapOn[wood_sub_color2] && m2 ? m2->EvalColor(sc) : AColor(color2, 1.0f);
    const AColor c3 = grainLock ? c2 : mapOn[wood_sub_color3] && m3 ? m3->EvalColor(sc) : AColor(color3, 1.0f);
    t = Curve(sc, t);  // the grain is not curved
    c = MixColors(MixColors(c1, c2, t), c3, u);
    return true;
}

Point3 OstrelWood::EvalNormalPerturb(ShadeContext& sc) {
    const Point3 zero(0.0f, 0.0f, 0.0f);
    if (!sc.doMaps) return zero;
    // Cached per sample as the colour is: a map that several slots share is bumped once, not once
    // per path to it, which triples with every level of such sharing.
    Point3 cached;
    if (sc.GetCache(this, cached)) return cached;
    if (gbufID) sc.SetGBufferID(gbufID);
    const WoodParams params = GetWoodParams(sc);
    const Grain grain = GrainAt(sc);
    Point3 p = zero, dpdx = zero, dpdy = zero;
    Point3 basis[3] = {zero, zero, zero};
    xyz.GetPointDerivativesAndBasis(sc, p, dpdx, dpdy, basis);
    ToPatternSpace(sc, p, dpdx, dpdy);

    // The ring value, curved, and the grain at q, by the same choice of function throughout.
    const auto ring = [&](const Point3& q, Point3& g) {
        return Curve(sc, sc.filterMaps ? WoodRingsFiltered(q, dpdx, dpdy, g, params) : WoodRings(q, g, params));
    };
    const auto grainAt = [&](const Point3& g) { return grain.on ? WoodGrain(g, grain.amount, grain.frequency) : 0.0f; };
    Point3 g;
    const float d = ring(p, g);
    const float g0 = grainAt(g);
    Point3 ringGradient, grainGradient;
    for (int i = 0; i < 3; ++i) {
        Point3 gi;
        ringGradient[i] = (ring(p + basis[i] * kBumpStep, gi) - d) * kBumpScale;
        grainGradient[i] = grain.on ? (grainAt(gi) - g0) * kBumpScale : 0.0f;
    }
    const Point3 n = -sc.VectorFromNoScale(ringGradient, REF_OBJECT);
    const Point3 ng = -sc.VectorFromNoScale(grainGradient, REF_OBJECT);

    // The colour maps count here whenever they are present, switched on or not, and colour 3
    // whether or not the grain is locked.
    float m[3];
    Point3 b[3];
    const Color* colors[3] = {&color1, &color2, &color3};
    for (int k = 0; k < 3; ++k) {
        if (Texmap* map = subMaps[wood_sub_color1 + k]) {
            m[k] = map->EvalMono(sc);
            b[k] = map->EvalNormalPerturb(sc);
        } else {
            m[k] = Mean(*colors[k]);
            b[k] = zero;
        }
    }
    Point3 r = n * (m[1] - m[0]) + b[0] * (1.0f - d) + b[1] * d;
    if (grain.on) r = r * (1.0f - g0) + ng * (m[2] - (m[0] * (1.0f - d) + m[1] * d)) + b[2] * g0;
    const Point3 result = texout->Filter(r);
    sc.PutCache(this, result);
    return result;
}

}  // namespace ostrel
