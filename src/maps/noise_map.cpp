/*
 * Evaluates a noise function at a shading point and uses the value to mix two colours or, through
 * its slope, to bend the normal. ReadParams has to run first: it fills the cached fields and the
 * record unscaledParams, which GetNoiseParams copies and scales for each sample. ComputeColor and
 * EvalNormalPerturb both take the helper's point through ToNoiseSpace, evaluate the noise and pass
 * the result through Curve. The evaluations leave the cached fields unchanged, since several
 * render threads may be reading them.
 */
#include "maps/noise_map.h"

#include "framework/color_mix.h"
#include "maps/noise_rollouts.h"
#include "noise/noise_eval.h"

#include <utility>

namespace ostrel {

namespace {

using noise_maps::Switch;

// A number of the record, the cached parameter it starts from and the parameter map that scales
// it, in the order in which the maps are evaluated.
struct ScaledField {
    // The member pointers let one table drive both the copy in ReadParams and the scaling in
    // GetNoiseParams, so a new scaled number needs only one entry.
    float NoiseParams::*field;
    float OstrelNoise::*cached;
    // This is the map's number, not its slot: ParamMapSlot turns 4 into slot 7.
    int paramMap;
};

// Map 1 is absent because it scales the size, which is no part of the record; ScaledSize deals
// with it.
constexpr ScaledField kScaledFields[] = {
    {&NoiseParams::thresholdLow, &OstrelNoise::thresholdLow, 2},
    {&NoiseParams::thresholdHigh, &OstrelNoise::thresholdHigh, 3},
    {&NoiseParams::phase, &OstrelNoise::phase, 4},
    {&NoiseParams::worleySpread, &OstrelNoise::worleySpread, 5},
    {&NoiseParams::wF1, &OstrelNoise::wF1, 6},
    {&NoiseParams::wF2, &OstrelNoise::wF2, 7},
    {&NoiseParams::wF3, &OstrelNoise::wF3, 8},
    {&NoiseParams::wF4, &OstrelNoise::wF4, 9},
    {&NoiseParams::levels, &OstrelNoise::levels, 10},
    {&NoiseParams::fractalOffset, &OstrelNoise::fractalOffset, 11},
    {&NoiseParams::fractalGain, &OstrelNoise::fractalGain, 12},
    {&NoiseParams::fractalLacunarity, &OstrelNoise::fractalLacunarity, 13},
    {&NoiseParams::fractalH, &OstrelNoise::fractalH, 14},
};

constexpr int kSizeMap = 1;

// The bump's finite-difference step, and its reciprocal as single precision stores it.
constexpr float kBumpStep = 0.001f;
constexpr float kBumpScale = 999.99994f;

// Takes the place of a map's mono value in the bump when a colour slot is empty: (0.3, 0.6, 0.9)
// gives 0.6.
float Mean(const Color& c) { return (c.g + c.r + c.b) * 0.33333334f; }

}  // namespace

void OstrelNoise::Reset() {
    namespace p = noise_main;
    const TimeValue t = GetCOREInterface()->GetTime();
    ResetTextureOutput();
    MakeCurveControl();
    pbCurve->SetValue(noise_curve::enableCurve, t, FALSE);
    ClearSubMaps();
    // A new map's values; gain, exponent, lacunarity and the UVW mode differ from the block
    // description's defaults.
    pblock->SetValue(p::color1, t, Color(0.0f, 0.0f, 0.0f));
    pblock->SetValue(p::color2, t, Color(1.0f, 1.0f, 1.0f));
    pblock->SetValue(p::map1Enabled, t, TRUE);
    pblock->SetValue(p::map2Enabled, t, TRUE);
    pblock->SetValue(p::distortionStr, t, 0.1f);
    pblock->SetValue(p::useDistortion, t, FALSE);
    pblock->SetValue(p::UVWdistortion, t, static_cast<int>(UVWMode::Normal));
    pblock->SetValue(p::noise_function, t, static_cast<int>(NoiseFunction::Perlin3D));
    pblock->SetValue(p::fractalType, t, static_cast<int>(FractalType::None));
    pblock->SetValue(p::worleyDistance, t, static_cast<int>(WorleyDistance::Linear));
    pblock->SetValue(p::thresholdLow, t, 0.0f);
    pblock->SetValue(p::thresholdHigh, t, 1.0f);
    pblock->SetValue(p::worleySpread, t, 3.0f);
    pblock->SetValue(p::wF1, t, 1.0f);
    pblock->SetValue(p::wF2, t, 0.0f);
    pblock->SetValue(p::wF3, t, 0.0f);
    pblock->SetValue(p::wF4, t, 0.0f);
    pblock->SetValue(p::phase, t, 0.0f);
    pblock->SetValue(p::size, t, 25.0f);
    pblock->SetValue(p::fractalGain, t, 5.0f);
    pblock->SetValue(p::fractalOffset, t, 0.0f);
    pblock->SetValue(p::fractalH, t, 0.5f);
    pblock->SetValue(p::fractalLacunarity, t, 2.0f);
    pblock->SetValue(p::levels, t, 3.0f);
    // Switch turns 1 to 14 into the ids 14 to 27, directly behind the maps' own ids 0 to 13.
    for (int n = 1; n <= noise_maps::kCount; ++n) pbMaps->SetValue(Switch(n), t, TRUE);
    OstrelXYZ::Reset(pbXYZ, validity, MappingType::ObjectXYZ, TilingMode::Continue, TilingMode::Continue,
                     TilingMode::Continue);
    // Set after the coordinate helper has been handed the same variable, so the caches count as
    // stale whatever it leaves there.
    validity = NEVER;
}

void OstrelNoise::ReadParams(TimeValue t) {
    namespace p = noise_main;
    // Each GetValue narrows validity to the time span over which its value holds, so a single
    // animated parameter shortens the life of the whole cache.
    pblock->GetValue(p::color1, t, color1, validity);
    pblock->GetValue(p::color2, t, color2, validity);
    color1.ClampMinMax();
    color2.ClampMinMax();
    pblock->GetValue(p::map1Enabled, t, mapOn[noise_sub_color1], validity);
    pblock->GetValue(p::map2Enabled, t, mapOn[noise_sub_color2], validity);
    pblock->GetValue(p::thresholdHigh, t, thresholdHigh, validity);
    pblock->GetValue(p::thresholdLow, t, thresholdLow, validity);
    pblock->GetValue(p::size, t, size, validity);
    pblock->GetValue(p::distortionStr, t, distortionStr, validity);
    pblock->GetValue(p::useDistortion, t, useDistortion, validity);
    pblock->GetValue(p::UVWdistortion, t, UVWdistortion, validity);
    pblock->GetValue(p::phase, t, phase, validity);
    pblock->GetValue(p::worleySpread, t, worleySpread, validity);
    pblock->GetValue(p::wF1, t, wF1, validity);
    pblock->GetValue(p::wF2, t, wF2, validity);
    pblock->GetValue(p::wF3, t, wF3, validity);
    pblock->GetValue(p::wF4, t, wF4, validity);
    pblock->GetValue(p::noise_function, t, noise_function, validity);
    pblock->GetValue(p::worleyDistance, t, worleyDistance, validity);
    pblock->GetValue(p::fractalType, t, fractalType, validity);
    pblock->GetValue(p::levels, t, levels, validity);
    pblock->GetValue(p::fractalH, t, fractalH, validity);
    pblock->GetValue(p::fractalOffset, t, fractalOffset, validity);
    pblock->GetValue(p::fractalGain, t, fractalGain, validity);
    pblock->GetValue(p::fractalLacunarity, t, fractalLacunarity, validity);
    // The evaluation wants them in order; the block keeps what the user set.
    if (!(thresholdHigh >= thresholdLow)) std::swap(thresholdLow, thresholdHigh);

    // This fills mapOn from slot 4 on. Slots 0 and 1 were read from the main block above; the
    // distortion and strength maps in slots 2 and 3 have no switch of their own.
    for (int n = 1; n <= noise_maps::kCount; ++n)
        pbMaps->GetValue(Switch(n), t, mapOn[ParamMapSlot(n)], validity);
    pbCurve->GetValue(noise_curve::enableCurve, t, enableCurve, validity);

    EnableControls();
    useParamMaps = false;
    // Starts at 2 because the size map does not touch the record. With only that map set,
    // GetNoiseParams can still return the plain copy.
    for (int n = 2; n <= noise_maps::kCount; ++n)
        if (subMaps[ParamMapSlot(n)] && mapOn[ParamMapSlot(n)]) useParamMaps = true;
    unscaledParams.noiseFunction = noise_function;
    unscaledParams.fractalType = fractalType;
    unscaledParams.worleyDistance = worleyDistance;
    // Has to follow the threshold swap: a low of 0.8 and a high of 0.3 enter the record as 0.3 and
    // 0.8.
    for (const ScaledField& f : kScaledFields) unscaledParams.*f.field = this->*f.cached;
}

void OstrelNoise::EnableControls() {
    if (!pblock) return;
    IParamMap2* map = pblock->GetMap();
    if (!map) return;
    // Read for the enabling alone: the cached fields belong to Update, and render threads may be
    // reading them while the rollout changes.
    namespace p = noise_main;
    // A local interval, so these reads do not narrow the validity of the cached fields.
    Interval valid = FOREVER;
    BOOL distortion = FALSE;
    int function = 0, fractal = 0;
    pblock->GetValue(p::useDistortion, 0, distortion, valid);
    pblock->GetValue(p::noise_function, 0, function, valid);
    pblock->GetValue(p::fractalType, 0, fractal, valid);

    const BOOL fourD = function == static_cast<int>(NoiseFunction::Perlin4D) ||
                       function == static_cast<int>(NoiseFunction::Simplex4D);
    const BOOL worley = function == static_cast<int>(NoiseFunction::Worley);
    // The greater-than tests depend on the order of the FractalType enumerators, so a type added
    // in the middle changes which controls light up. They are strict: HeteroTerrain itself leaves
    // the gain greyed out.
    const struct {
        ParamID id;
        BOOL on;
    } controls[] = {
        {p::phase, fourD},
        {p::wF1, worley},
        {p::wF2, worley},
        {p::wF3, worley},
        {p::wF4, worley},
        {p::worleyDistance, worley},
        {p::worleySpread, worley},
        {p::levels, fractal != static_cast<int>(FractalType::None)},
        {p::fractalLacunarity, fractal > static_cast<int>(FractalType::Turbulence)},
        {p::fractalH, fractal > static_cast<int>(FractalType::Turbulence)},
        {p::fractalOffset, fractal > static_cast<int>(FractalType::FBmTurbulence)},
        {p::fractalGain, fractal > static_cast<int>(FractalType::HeteroTerrain)},
        {p::distortionStr, distortion},
        {p::map3, distortion},
        {p::map4, distortion},
    };
    for (const auto& c : controls) map->Enable(c.id, c.on);
}

void OstrelNoise::InstallRolloutProcs() {
    // The procedure goes to the block's description, which belongs to the class rather than to one
    // map, so each call replaces the previous one with a procedure made for this map. If the
    // allocation fails, null is set and no exception passes through the host.
    pblock->GetDesc()->SetUserDlgProc(new (std::nothrow) OstrelNoiseDlgProc(this));
    pbCurve->GetDesc()->SetUserDlgProc(new (std::nothrow) OstrelCurveDlgProcNOISE(this));
}

void OstrelNoise::ApplyDistortion(ShadeContext& sc, Point3& p) const {
    Texmap* distortion = subMaps[noise_sub_distortion];
    // An empty slot leaves p as it is, even with the distortion switched on.
    if (!distortion) return;
    const Point3 d = distortion->EvalNormalPerturb(sc);
    if (Texmap* strength = subMaps[noise_sub_strength])
        p += (d * distortionStr) * strength->EvalMono(sc);
    else
        p += d * distortionStr;
}

NoiseParams OstrelNoise::GetNoiseParams(ShadeContext& sc) const {
    NoiseParams r = unscaledParams;
    if (!useParamMaps) return r;
    for (const ScaledField& f : kScaledFields) {
        // The map's value multiplies the cached number and does not replace it: a phase of 2 under
        // a map value of 0.25 becomes 0.5. A map that is present but switched off is not
        // evaluated.
        const int slot = ParamMapSlot(f.paramMap);
        if (mapOn[slot] && subMaps[slot]) r.*f.field = subMaps[slot]->EvalMono(sc) * this->*f.cached;
    }
    return r;
}

float OstrelNoise::ScaledSize(ShadeContext& sc) const {
    const int slot = ParamMapSlot(kSizeMap);
    return mapOn[slot] && subMaps[slot] ? subMaps[slot]->EvalMono(sc) * size : size;
}

float OstrelNoise::ToNoiseSpace(ShadeContext& sc, Point3& p) const {
    // The shift comes before the division by the size and so is measured in the helper's units: at
    // size 25 the factor is 0.04, and a shift of 0.1 moves the noise point by only 0.004. The
    // returned factor covers the size alone, not the distortion or the UVW mode.
    if (useDistortion) ApplyDistortion(sc, p);
    // A size of 0 (from its map) gives a non-finite point, which the noise functions answer
    // with a defined value.
    const float f = 1.0f / ScaledSize(sc);
    p *= f;
    ApplyUVWMode(p, UVWdistortion);
    return f;
}

float OstrelNoise::Curve(ShadeContext& sc, float v) const {
    // Without the switch or without a curve control the value passes through unchanged.
    return enableCurve && curveCtl ? CurveValue(curveCtl, sc.CurTime(), v) : v;
}

bool OstrelNoise::ComputeColor(ShadeContext& sc, AColor& c) {
    Point3 p(0.0f, 0.0f, 0.0f);
    float g;
    // Only the filtered noise uses the derivatives, and the context works them out when asked.
    if (sc.filterMaps) {
        Point3 dpdx(0.0f, 0.0f, 0.0f), dpdy(0.0f, 0.0f, 0.0f);
        // On false the helper has rejected the point and c is left unwritten, so the caller must
        // not read it.
        if (!xyz.GetPointAndDerivatives(sc, p, dpdx, dpdy)) return false;
        const float f = ToNoiseSpace(sc, p);
        // The derivatives take the same factor as the point, which keeps the filter width in step
        // with the noise's scale.
        g = EvalNoiseFiltered(p, dpdx * f, dpdy * f, GetNoiseParams(sc));
    } else {
        if (!xyz.GetPoint(sc, p)) return false;
        ToNoiseSpace(sc, p);
        g = EvalNoise(p, GetNoiseParams(sc));
    }
    g = Curve(sc, g);

    Texmap* m1 = subMaps[noise_sub_color1];
    Texmap* m2 = subMaps[noise_sub_color2];
    // A map that is missing or switched off gives way to the plain colour with an alpha of 1.
    const AColor c1 = mapOn[noise_sub_color1] && m1 ? m1->EvalColor(sc) : AColor(color1, 1.0f);
    const AColor c2 = mapOn[noise_sub_color2] && m2 ? m2->EvalColor(sc) : AColor(color2, 1.0f);
    c = MixColors(c1, c2, g);
    return true;
}

Point3 OstrelNoise::EvalNormalPerturb(ShadeContext& sc) {
    const Point3 zero(0.0f, 0.0f, 0.0f);
    // The early zero answers, here and where the helper rejects the point, are not put in the
    // cache.
    if (!sc.doMaps) return zero;
    // Cached per sample as the colour is: a map that several slots share is bumped once, not once
    // per path to it, which doubles with every level of such sharing.
    Point3 cached;
    if (sc.GetCache(this, cached)) return cached;
    if (gbufID) sc.SetGBufferID(gbufID);
    // The bump has no use for the screen derivatives.
    Point3 p = zero;
    Point3 basis[3];
    if (!xyz.GetPointAndBasis(sc, p, basis)) return zero;
    ToNoiseSpace(sc, p);
    // Fetched once and used for all four noise evaluations below, so the parameter maps run once
    // per sample and count as constant across the step.
    const NoiseParams params = GetNoiseParams(sc);

    // The bump always differentiates the plain noise, along the helper's basis as it comes.
    const float d = Curve(sc, EvalNoise(p, params));
    Point3 gradient;
    // A forward difference along each basis vector: with d at 0.5 and a neighbour at 0.502 the
    // slope is about 2. The step is taken in noise space and the basis is not multiplied by the
    // size factor, so a larger size does not flatten the bump. Curve is applied to both values,
    // which brings its steepness into the slope.
    for (int i = 0; i < 3; ++i)
        gradient[i] = (Curve(sc, EvalNoise(p + basis[i] * kBumpStep, params)) - d) * kBumpScale;
    // The gradient points towards rising values and is negated for the perturbation; the
    // conversion from object space leaves out scaling.
    const Point3 n = -sc.VectorFromNoScale(gradient, REF_OBJECT);

    // The colour maps count here whenever they are present, switched on or not.
    float m1 = Mean(color1), m2 = Mean(color2);
    Point3 b1 = zero, b2 = zero;
    if (Texmap* map = subMaps[noise_sub_color1]) {
        m1 = map->EvalMono(sc);
        b1 = map->EvalNormalPerturb(sc);
    }
    if (Texmap* map = subMaps[noise_sub_color2]) {
        m2 = map->EvalMono(sc);
        b2 = map->EvalNormalPerturb(sc);
    }
    // This is the slope of the mix m1 * (1 - d) + m2 * d: each map's own bump weighted by its
    // share, plus the noise's slope times the difference between the two values. Black and white
    // give a difference of 1 and the full noise bump; two equal values give none. With d at 0.25,
    // b1 counts for three quarters.
    const Point3 result = texout->Filter(b2 * d + n * (m2 - m1) + b1 * (1.0f - d));
    // Stored after the output filter, so a cache hit returns the finished result.
    sc.PutCache(this, result);
    return result;
}

}  // namespace ostrel
