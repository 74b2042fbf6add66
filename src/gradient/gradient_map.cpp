/*
 * Turns a shading point into a position along a colour ramp and looks up the colour or the bump
 * there. The keys live in three parallel tables of the parameter block; Update rebuilds the ramp
 * from them and copies the other parameters into fields that evaluation reads, narrowing validity
 * as it goes. Edits therefore write the tables first and run Update afterwards. Key sub-maps are
 * also references numbered after the fixed ones, so the reference and sub-map counts follow the
 * ramp. The ramp is allocated without throwing and may be null, hence the tests for it.
 */
#include "gradient/gradient_map.h"

#include "framework/ostrel_sc.h"
#include "framework/random_seed.h"
#include "gradient/gradient_rollouts.h"
#include "host/crt_random.h"
#include "noise/int_convert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ostrel {

namespace {

namespace p = gradient_main;

constexpr AColor kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr AColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The bump's finite-difference step, and its reciprocal as single precision stores it.
constexpr float kBumpStep = 0.001f;
constexpr float kBumpScale = 999.99994f;

// A plain average without luminance weights: pure green and pure blue both give about 0.333.
float Mean(const Color& c) { return (c.g + c.r + c.b) * 0.33333334f; }

// The dot product in the order the position arithmetic sums it.
float Dot(const Point3& a, const Point3& b) { return a.y * b.y + a.x * b.x + a.z * b.z; }

TimeValue CurrentTime() { return GetCOREInterface()->GetTime(); }

}  // namespace

OstrelGradient::OstrelGradient() : ramp(new (std::nothrow) GradientRamp(this)) {
    xyz.useUvwBumpBasis = TRUE;
    Construct();
}

void OstrelGradient::Reset() {
    const TimeValue t = CurrentTime();
    ResetTextureOutput();
    MakeCurveControl();
    pbCurve->SetValue(gradient_curve::enableCurve, t, FALSE);
    // A new map's values; the distortion strength differs from the block description's default.
    pblock->SetValue(p::type, t, GradientType::UVW);
    pblock->SetValue(p::interpolation, t, GradientInterpolation::Linear);
    pblock->SetValue(p::seed, t, 12345);
    pblock->SetValue(p::randByMat, t, TRUE);
    pblock->SetValue(p::randByObj, t, TRUE);
    pblock->SetValue(p::randByPar, t, TRUE);
    pblock->SetValue(p::randByTile, t, TRUE);
    pblock->SetValue(p::rangeMin, t, 0.0f);
    pblock->SetValue(p::rangeMax, t, 1.0f);
    pblock->SetValue(p::rangeLoop, t, RangeLoop::Stretch);
    pblock->SetValue(p::reverse, t, FALSE);
    pblock->SetValue(p::disOn, t, FALSE);
    pblock->SetValue(p::disStr, t, 0.05f);
    pblock->SetValue(p::gradientUVW, t, GradientUVW::Linear);
    pblock->SetValue(p::normalType, t, NormalType::View);
    pblock->SetValue(p::normalFunction, t, NormalFunction::PerpendicularParallel);
    pblock->SetValue(p::IOR, t, 1.6f);
    DeleteReference(gradient_ref_map);
    DeleteReference(gradient_ref_distortion);
    // The block keeps the picked node; the next Update reads it back.
    node = nullptr;
    if (ramp) ramp->Reset();
    ResetKeys();
    OstrelXYZ::Reset(pbXYZ, validity, MappingType::Channel2D, TilingMode::Stretch, TilingMode::Stretch,
                     TilingMode::Stretch);
    // Emptied last, after the writes above, so that the next Update rereads every parameter and
    // rebuilds the ramp from the two fresh keys.
    validity = NEVER;
}

// ---- update

void OstrelGradient::Update(TimeValue t, Interval& valid) {
    // The caller's interval is narrowed on every call, but the rebuild runs only when t lies
    // outside the cached validity. Within the rebuild validity starts at FOREVER, and each sub-map
    // update and parameter read cuts it down to the span over which its result holds.
    if (!pblock || !ramp) return;
    if (!validity.InInterval(t)) {
        // Before validity is set: the writes' change notifications empty it.
        MirrorSelectedKey(t);
        validity = FOREVER;
        for (Texmap* m : {subMaps[gradient_sub_map], subMaps[gradient_sub_distortion]})
            if (m) m->Update(t, validity);
        if (texout) texout->Update(t, validity);
        pbCurve->GetValue(gradient_curve::enableCurve, t, enableCurve, validity);
        RebuildRamp(t);
        ReadParams(t);
        ShowSelectedKey();
        EnableControls();
        xyz.Update(pbXYZ, t, validity);
    }
    valid &= validity;
}

// Copies the selected key's table entries into the single-value parameters that the rollout's key
// controls show. Without an open rollout, or with a selection outside the tables, nothing is
// written. The reads use a throwaway interval, so they leave the map's validity alone.
void OstrelGradient::MirrorSelectedKey(TimeValue t) {
    const int k = ramp->selected;
    if (k < 0 || k >= KeyCount() || !pblock->GetMap()) return;
    Interval ignored = FOREVER;
    AColor c = kBlack;
    float pos = 0.0f;
    pblock->GetValue(p::colors, t, c, ignored, k);
    pblock->GetValue(p::positions, t, pos, ignored, k);
    pblock->SetValue(p::keyCol, t, Color(c));
    pblock->SetValue(p::keyNum, t, k);
    pblock->SetValue(p::keyPos, t, pos);
}

void OstrelGradient::ShowSelectedKey() {
    // The map button reads the rebuilt ramp; with no key selected it shows none.
    for (const ParamID id : {p::keyCol, p::keyNum, p::keyPos, p::keyTex})
        Descriptor()->InvalidateUI(pblock->GetDesc(), id, -1);
}

// Refills the ramp from the tables, key by key in table order, and sorts it once all keys are in.
// Stored positions of 0.2, 0.9 and 0.5 become 0, 1 and 0.5, because the first two keys are pinned
// to the ends.
void OstrelGradient::RebuildRamp(TimeValue t) {
    const int n = KeyCount();
    ramp->Reset();
    pblock->GetValue(p::interpolation, t, ramp->interpolation, validity);
    for (int k = 0; k < n; ++k) {
        float pos = 0.0f;
        Texmap* map = nullptr;
        AColor c = kBlack;
        pblock->GetValue(p::positions, t, pos, validity, k);
        pblock->GetValue(p::submaps, t, map, validity, k);
        pblock->GetValue(p::colors, t, c, validity, k);
        // The first two keys are the ends, wherever the tables put them.
        if (k == 0) pos = 0.0f;
        if (k == 1) pos = 1.0f;
        ramp->SetKey(k, pos, c, map);
        // An animated key sub-map shortens the validity of the whole gradient.
        if (Texmap* sub = ramp->GetSubtex(k)) sub->Update(t, validity);
    }
    ramp->SortKeys();
    ramp->Invalidate();
}

// Caches the parameters that evaluation uses, each read narrowing validity. An inverted range is
// collapsed in the cached copy only: a minimum of 0.8 with a maximum of 0.3 is evaluated as 0.8 to
// 0.8, while the block still holds 0.3.
void OstrelGradient::ReadParams(TimeValue t) {
    pblock->GetValue(p::seed, t, seed, validity);
    pblock->GetValue(p::type, t, type, validity);
    pblock->GetValue(p::randByObj, t, randByObj, validity);
    pblock->GetValue(p::randByMat, t, randByMat, validity);
    pblock->GetValue(p::randByPar, t, randByPar, validity);
    pblock->GetValue(p::randByTile, t, randByTile, validity);
    pblock->GetValue(p::rangeMin, t, rangeMin, validity);
    pblock->GetValue(p::rangeMax, t, rangeMax, validity);
    pblock->GetValue(p::gradientUVW, t, gradientUVW, validity);
    pblock->GetValue(p::normalType, t, normalType, validity);
    pblock->GetValue(p::normalFunction, t, normalFunction, validity);
    pblock->GetValue(p::IOR, t, IOR, validity);
    pblock->GetValue(p::disOn, t, disOn, validity);
    pblock->GetValue(p::disStr, t, disStr, validity);
    pblock->GetValue(p::reverse, t, reverse, validity);
    pblock->GetValue(p::rangeLoop, t, rangeLoop, validity);
    pblock->GetValue(p::node, t, node, validity);
    // The block keeps what the user set.
    if (rangeMin > rangeMax) rangeMax = rangeMin;
}

// Does nothing unless a rollout is open on the block.
void OstrelGradient::EnableControls() {
    if (!pblock || !ramp) return;
    IParamMap2* map = pblock->GetMap();
    if (!map) return;
    // Read for the enabling alone: the cached fields belong to Update at its time, and render
    // threads may be reading them while the rollout changes.
    const TimeValue t = CurrentTime();
    Interval ignored = FOREVER;
    int kind = 0, axis = 0, falloff = 0;
    BOOL distortion = FALSE;
    pblock->GetValue(p::type, t, kind, ignored);
    pblock->GetValue(p::disOn, t, distortion, ignored);
    pblock->GetValue(p::normalType, t, axis, ignored);
    pblock->GetValue(p::normalFunction, t, falloff, ignored);

    const BOOL keySelected = ramp->selected != -1;
    const BOOL random = kind == GradientType::Random;
    const BOOL normal = kind == GradientType::Normal;
    // Both kinds measure along the axis chosen by normalType, but the falloff function matters to
    // Normal alone.
    const BOOL normalOrDistance = normal || kind == GradientType::Distance;
    // For example, Distance with the ToObject axis enables normalType and the node picker, and
    // leaves normalFunction and IOR disabled.
    const struct {
        ParamID id;
        BOOL on;
    } controls[] = {
        {p::keyTex, keySelected},
        {p::keyPos, keySelected},
        {p::keyCol, keySelected},
        {p::seed, random},
        {p::randByObj, random},
        {p::randByMat, random},
        {p::randByPar, random},
        {p::randByTile, random},
        {p::mapTex, kind == GradientType::Map},
        {p::disStr, distortion},
        {p::disTex, distortion},
        {p::normalType, normalOrDistance},
        {p::normalFunction, normal},
        {p::IOR, normal && falloff == NormalFunction::Fresnel},
        {p::node, normalOrDistance && (axis == NormalType::ToObject || axis == NormalType::ObjectZ)},
        {p::gradientUVW, kind == GradientType::UVW},
    };
    for (const auto& c : controls) map->Enable(c.id, c.on, 0);
}

// Both descriptions get a procedure bound to this map. The main block and the curve block must
// exist by then.
void OstrelGradient::InstallRolloutProcs() {
    pblock->GetDesc()->SetUserDlgProc(new (std::nothrow) OstrelGradientDlgProc(this));
    pbCurve->GetDesc()->SetUserDlgProc(new (std::nothrow) OstrelCurveDlgProcGRADIENT(this));
}

// ---- references and sub-maps

int OstrelGradient::NumRefs() { return gradient_ref_first_key + (ramp ? ramp->count() : 0); }

// The key reference is an alias for the sub-map of whichever key is selected; numbers from
// gradient_ref_first_key on address the keys directly. With a null ramp NumRefs equals
// gradient_ref_first_key, so the range test also keeps the null pointer from being used.
RefTargetHandle OstrelGradient::GetReference(int i) {
    if (i == gradient_ref_key) return ramp ? ramp->GetSubtex(-1) : nullptr;
    if (i >= gradient_ref_first_key) return i < NumRefs() ? ramp->GetSubtex(i - gradient_ref_first_key) : nullptr;
    return OstrelOutputMap::GetReference(i);
}

// A key's sub-map is stored in the ramp and in the block's table alike. With the ramp alone
// updated, the next RebuildRamp would bring back the old map from the table.
void OstrelGradient::SetReference(int i, RefTargetHandle target) {
    if (i == gradient_ref_key) {
        if (!HasSelection()) return;
        auto* map = static_cast<Texmap*>(target);
        ramp->SetSelectedSubtex(map);
        if (pblock) pblock->SetValue(p::submaps, CurrentTime(), map, ramp->selected);
        return;
    }
    if (i >= gradient_ref_first_key) {
        // Numbers past the last key are ignored, which also covers a null ramp.
        if (i >= NumRefs()) return;
        const int k = i - gradient_ref_first_key;
        auto* map = static_cast<Texmap*>(target);
        ramp->SetSubtex(k, map);
        if (pblock) pblock->SetValue(p::submaps, 0, map, k);
        return;
    }
    OstrelOutputMap::SetReference(i, target);
}

// Key references borrow the name of their sub-map slot; reference and sub-map numbers differ by
// kFirstSubMapRef.
MSTR OstrelGradient::SubAnimName(int i OSTREL_LOCALIZED_FLAG) {
    if (i >= gradient_ref_first_key && i < NumRefs())
        return GetSubTexmapTVName(i - kFirstSubMapRef OSTREL_LOCALIZED_PASS(true));
    return OstrelOutputMap::SubAnimName(i OSTREL_LOCALIZED_PASS(localized));
}

int OstrelGradient::NumSubTexmaps() { return gradient_sub_first_key + (ramp ? ramp->count() : 0); }

Texmap* OstrelGradient::GetSubTexmap(int i) {
    if (i == gradient_sub_key || i >= gradient_sub_first_key)
        return static_cast<Texmap*>(GetReference(i + kFirstSubMapRef));
    return OstrelOutputMap::GetSubTexmap(i);
}

void OstrelGradient::SetSubTexmap(int i, Texmap* m) {
    if (i < gradient_sub_first_key) {
        OstrelOutputMap::SetSubTexmap(i, m);
        return;
    }
    // Slots exist only for keys the ramp currently has, so a map cannot be put in a slot ahead of
    // its key.
    if (i >= NumSubTexmaps()) return;
    // Key sub-maps have no button of their own.
    ReplaceReference(i + kFirstSubMapRef, m);
    validity = NEVER;
}

// Returns null when the copy cannot be allocated. References are cloned through remap, so that a
// target shared within the cloned scene stays shared among the copies.
RefTargetHandle OstrelGradient::Clone(RemapDir& remap) {
    const int n = KeyCount();
    auto* copy = new (std::nothrow) OstrelGradient;
    if (!copy) return nullptr;
    static_cast<MtlBase&>(*copy) = static_cast<const MtlBase&>(*this);
    // The table is sized before the loop because SetReference stores a key's map there by key
    // number.
    if (copy->pblock) copy->pblock->SetCount(p::submaps, n);
    for (int k = 0; k < n; ++k)
        copy->ReplaceReference(gradient_ref_first_key + k, remap.CloneRef(ramp->GetSubtex(k)));
    copy->ReplaceReference(gradient_ref_map, remap.CloneRef(subMaps[gradient_sub_map]));
    copy->ReplaceReference(gradient_ref_distortion, remap.CloneRef(subMaps[gradient_sub_distortion]));
    // Makes the copy's first Update rebuild its ramp from the cloned tables.
    copy->validity = NEVER;
    // The main block's copy carries the key tables, their sub-maps and the picked node.
    for (const int ref : kCloneOrder) copy->ReplaceReference(ref, remap.CloneRef(GetReference(ref)));
    BaseClone(this, copy, remap);
    return copy;
}

// Only a render begun with flags of 0 leaves preview mode. With other flags RandomPosition goes on
// seeding from the material number alone.
int OstrelGradient::RenderBegin(TimeValue, ULONG flags) {
    if (flags == 0) preview = FALSE;
    return 1;
}

int OstrelGradient::RenderEnd(TimeValue) {
    preview = TRUE;
    return 1;
}

// ---- key editing

int OstrelGradient::KeyCount() const {
    // The smallest of the three counts, so that a key number below it is valid in every table.
    // While AddKey is between its appends the counts may be 3, 2 and 2; the result is then 2 and
    // the unfinished key stays unseen.
    if (!pblock) return 0;
    return std::max(0, std::min({pblock->Count(p::submaps), pblock->Count(p::colors), pblock->Count(p::positions)}));
}

// Validity is emptied first, since Update would otherwise skip the rebuild. The interval passed in
// is scratch: the caller wants the refresh, not the resulting span.
void OstrelGradient::KeysChanged() {
    validity = NEVER;
    Interval scratch = FOREVER;
    Update(CurrentTime(), scratch);
}

// Leaves two keys, black at 0 and white at 1, without a sub-map. It empties validity but does not
// run Update, so the ramp follows at the next one.
void OstrelGradient::ResetKeys() {
    if (!pblock) return;
    for (const ParamID id : {p::submaps, p::colors, p::positions}) pblock->SetCount(id, 0);
    Texmap* const maps[] = {nullptr, nullptr};
    const AColor colors[] = {kBlack, kWhite};
    const float positions[] = {0.0f, 1.0f};
    pblock->Append(p::submaps, 2, maps);
    pblock->Append(p::colors, 2, colors);
    pblock->Append(p::positions, 2, positions);
    validity = NEVER;
}

void OstrelGradient::AddKey(float pos) {
    if (!pblock) return;
    // The tables hold what the ramp would: a position inside [0, 1].
    pos = ClampKeyPosition(pos);
    // The new key takes the colour the ramp already has at that position, which must be read
    // before the tables change and the ramp is rebuilt.
    const AColor color = ramp ? ramp->GetKeyColor(pos) : kBlack;
    Texmap* const none = nullptr;
    // Appending keeps the numbers of the existing keys; the new key gets the old count as its
    // number, wherever it lies on the ramp.
    pblock->Append(p::submaps, 1, &none);
    pblock->Append(p::colors, 1, &color);
    pblock->Append(p::positions, 1, &pos);
    KeysChanged();
}

// A number outside the tables moves nothing but still refreshes. Keys 0 and 1 accept a new stored
// position, yet RebuildRamp keeps showing them at the ends.
void OstrelGradient::MoveKey(int number, float pos) {
    if (number >= 0 && number < KeyCount()) pblock->SetValue(p::positions, CurrentTime(), ClampKeyPosition(pos), number);
    KeysChanged();
}

// Keys 0 and 1 are the ramp's ends and cannot be deleted. Later keys move down by one: after key 2
// is deleted, the former key 3 is number 2.
void OstrelGradient::DeleteKey(int number) {
    if (!pblock || number <= 1) return;
    if (number < KeyCount()) {
        for (const ParamID id : {p::submaps, p::colors, p::positions}) pblock->Delete(id, number, 1);
    }
    KeysChanged();
}

// The selection itself lives in the ramp; this brings the mirrored key parameters and the enabling
// into line with it.
void OstrelGradient::SelectKey() {
    if (pblock) KeysChanged();
}

void OstrelGradient::SelectKeyNumber(int n) {
    if (!pblock || !ramp) return;
    const int count = ramp->count();
    // Clamped to the existing keys: with five of them, 7 selects key 4 and -2 selects key 0.
    ramp->selected = n >= count ? count - 1 : std::max(n, 0);
    // Enter on a text that the number's spinner refuses writes no parameter, so nothing else
    // empties the validity.
    KeysChanged();
}

void OstrelGradient::SetSelectedKeyPosition(float pos) {
    if (!pblock || !HasSelection()) return;
    const TimeValue t = CurrentTime();
    // This write's change notification empties validity, so Update can be called directly rather
    // than through KeysChanged.
    pblock->SetValue(p::positions, t, ClampKeyPosition(pos), ramp->selected);
    Interval scratch = FOREVER;
    Update(t, scratch);
}

void OstrelGradient::SetSelectedKeyColor(const Color& color) {
    if (!pblock || !HasSelection()) return;
    const TimeValue t = CurrentTime();
    AColor c = kBlack;
    Interval ignored = FOREVER;
    // Color carries no alpha, so the key's present alpha is read first and written back with the
    // new colour.
    pblock->GetValue(p::colors, t, c, ignored, ramp->selected);
    pblock->SetValue(p::colors, t, AColor(color, c.a), ramp->selected);
    KeysChanged();
}

// ---- evaluation

float OstrelGradient::Distortion(ShadeContext& sc) const {
    // Maps the distortion map's brightness to a signed shift. At a strength of 0.05, black gives
    // +0.05, mid grey 0 and white -0.05.
    Texmap* distortion = subMaps[gradient_sub_distortion];
    if (!disOn || !distortion) return 0.0f;
    return (1.0f - 2.0f * distortion->EvalMono(sc)) * disStr;
}

float OstrelGradient::Curve(ShadeContext& sc, float pos) const {
    return enableCurve && curveCtl ? CurveValue(curveCtl, sc.CurTime(), pos) : pos;
}

// False means that there is no colour here: the mapping yields no point, or ApplyRange rejects the
// position.
bool OstrelGradient::ComputeColor(ShadeContext& sc, AColor& c) {
    if (!ramp) return false;
    float pos = 0.0f;
    if (type == GradientType::UVW) {
        Point3 point(0.0f, 0.0f, 0.0f);
        if (!xyz.GetPoint(sc, point)) return false;
        pos = EvalShape(point);
    } else {
        pos = EvalSource(sc);
    }
    // The order matters: distortion shifts the raw position before the range is applied, and the
    // curve sees the position before it is reversed. If range and curve leave it unchanged, 0.3
    // shifted by 0.05 becomes 0.35, or 0.65 when reversed.
    pos = Distortion(sc) + pos;
    if (!ApplyRange(pos)) return false;
    pos = Curve(sc, pos);
    if (reverse) pos = 1.0f - pos;
    c = ramp->EvalColor(pos, sc);
    return true;
}

// Bump exists for the UVW type only, as the other sources have no pattern axes to step along. The
// result is cached per shading context, so repeated calls at the same point skip the four ramp
// evaluations.
Point3 OstrelGradient::EvalNormalPerturb(ShadeContext& sc) {
    const Point3 zero(0.0f, 0.0f, 0.0f);
    if (type != GradientType::UVW || !ramp) return zero;
    Point3 cached;
    if (sc.GetCache(this, cached)) return cached;
    if (gbufID) sc.SetGBufferID(gbufID);
    Point3 point = zero;
    Point3 basis[3];
    if (!xyz.GetPointAndBasis(sc, point, basis)) return zero;

    // The brightness of the ramp at the point and one step along each pattern axis.
    const float offset = Distortion(sc);
    // The one distortion offset serves all four samples, so the distortion map's own slope adds
    // nothing to the bump.
    float pos = EvalShape(point) + offset;
    if (!ApplyRange(pos)) return zero;
    const float e = Mean(ramp->EvalColor(Curve(sc, pos), sc));
    float g[3];
    for (int i = 0; i < 3; ++i) {
        Point3 step = zero;
        step[i] = kBumpStep;
        float q = EvalShape(point + step) + offset;
        // If a single stepped sample falls outside the range, the whole bump is dropped, because
        // its slope could not be formed.
        if (!ApplyRange(q)) return zero;
        // A forward difference: brightness rising from 0.500 to 0.502 over the step of 0.001 gives
        // a slope of about 2.
        g[i] = (Mean(ramp->EvalColor(Curve(sc, q), sc)) - e) * kBumpScale;
    }
    // Turns the slopes along the pattern axes into one vector through the mapping's basis. The
    // samples above ignore reverse; it is accounted for below by the opposite sign and by 1 - e.
    const Point3 n = basis[0] * g[0] + basis[1] * g[1] + basis[2] * g[2];
    // The key sub-maps' bumps blend in at the ramp value of the brightness.
    const Point3 r = reverse ? ramp->EvalNormalPerturb(1.0f - e, n, sc) : ramp->EvalNormalPerturb(e, -n, sc);
    const Point3 result = texout->Filter(r);
    sc.PutCache(this, result);
    return result;
}

// Gives the position for the types other than UVW. The value is raw: distances, speeds and sizes
// are not confined to [0, 1], and ComputeColor passes them through ApplyRange.
float OstrelGradient::EvalSource(ShadeContext& sc) const {
    switch (type) {
    case GradientType::Normal: {
        const float d = EvalNormalDot(sc);
        switch (normalFunction) {
        // A normal along the axis in either direction gives 1 and a perpendicular one 0.
        // TowardsAway keeps the sign instead: -1, 0 and 1 become 0, 0.5 and 1.
        case NormalFunction::PerpendicularParallel: return std::fabs(d);
        case NormalFunction::TowardsAway: return (d + 1.0f) * 0.5f;
        case NormalFunction::Fresnel: return FresnelTransmittance(d, IOR);
        default: return EvalDistance(sc);
        }
    }
    case GradientType::Distance: return EvalDistance(sc);
    case GradientType::Lighting: return Mean(sc.DiffuseIllum());
    case GradientType::Map: {
        Texmap* map = subMaps[gradient_sub_map];
        return map ? map->EvalMono(sc) : 0.0f;
    }
    case GradientType::Random: return RandomPosition(sc);
    case GradientType::ParticleAge:
    case GradientType::ParticleSpeed:
    case GradientType::ParticleSize: return ParticlePosition(sc);
    default: return 0.0f;
    }
}

// On false tm is not written, so callers must switch to an axis that does not need it. That
// happens in the material editor and when no node is picked.
bool OstrelGradient::NodeTransform(ShadeContext& sc, Matrix3& tm) const {
    if (sc.InMtlEditor() || !node) return false;
    tm = node->GetNodeTM(sc.CurTime());
    return true;
}

float OstrelGradient::EvalNormalDot(ShadeContext& sc) const {
    Matrix3 tm;
    int axis = normalType;
    // Falling back to View also guarantees that the two cases reading tm are reached only with a
    // filled matrix.
    if ((axis == NormalType::ToObject || axis == NormalType::ObjectZ) && !NodeTransform(sc, tm)) axis = NormalType::View;
    const Point3 n = sc.Normal();
    switch (axis) {
    // The view vector runs from the camera to the surface, so the sign is flipped to give 1 for a
    // surface facing the camera.
    case NormalType::View: return -Dot(n, sc.V());
    case NormalType::LocalX:
    case NormalType::LocalY:
    // Picks the component by its distance from the X enumerator, which requires the X, Y and Z
    // values to be consecutive. The world cases do the same.
    case NormalType::LocalZ: return sc.VectorTo(n, REF_OBJECT)[axis - NormalType::LocalX];
    case NormalType::WorldX:
    case NormalType::WorldY:
    case NormalType::WorldZ: return sc.VectorTo(n, REF_WORLD)[axis - NormalType::WorldX];
    case NormalType::CameraX: return n.x;
    case NormalType::CameraY: return n.y;
    case NormalType::CameraZ: return n.z;
    // The normal is in camera space, so the node's position is brought there before the direction
    // is formed.
    case NormalType::ToObject: return Dot(n, FNormalize(sc.PointFrom(tm.GetTrans(), REF_WORLD) - sc.P()));
    case NormalType::ObjectZ: return Dot(n, FNormalize(sc.VectorFrom(tm.GetRow(2), REF_WORLD)));
    default: return 0.0f;
    }
}

// Uses the same axes as EvalNormalDot but measures the shading point's position instead of its
// normal, with the same fallback to View.
float OstrelGradient::EvalDistance(ShadeContext& sc) const {
    Matrix3 tm;
    int axis = normalType;
    if ((axis == NormalType::ToObject || axis == NormalType::ObjectZ) && !NodeTransform(sc, tm)) axis = NormalType::View;
    const Point3 pc = sc.P();
    switch (axis) {
    case NormalType::View:
    // The camera looks along its negative z axis, so a point 50 units ahead gives 50.
    case NormalType::CameraZ: return -pc.z;
    case NormalType::LocalX:
    case NormalType::LocalY:
    case NormalType::LocalZ: return sc.PointTo(pc, REF_OBJECT)[axis - NormalType::LocalX];
    case NormalType::WorldX:
    case NormalType::WorldY:
    case NormalType::WorldZ: return sc.PointTo(pc, REF_WORLD)[axis - NormalType::WorldX];
    case NormalType::CameraX: return pc.x;
    case NormalType::CameraY: return pc.y;
    case NormalType::ToObject: return Length(tm.GetTrans() - sc.PointTo(pc, REF_WORLD));
    // Signed height of the point above the plane through the node's origin, across its z axis.
    // With the node at the origin and z pointing up, a point at height 3 gives 3 and one at height
    // -3 gives -3.
    case NormalType::ObjectZ: {
        // A node squashed flat along z has no axis: every point lies on its plane.
        const Point3 z = Normalize(tm.GetRow(2));
        const float len = Length(z);
        return len > 0.0f ? -Dot(tm.GetTrans() - sc.PointTo(pc, REF_WORLD), z) / len : 0.0f;
    }
    default: return 0.0f;
    }
}

// Reseeds the generator for every call and takes its first number, so equal seeding sums always
// give equal positions.
float OstrelGradient::RandomPosition(ShadeContext& sc) const {
    // Wrapping arithmetic throughout, as the seeding sum is.
    std::uint32_t a = 0;
    if (preview) {
        a = static_cast<std::uint32_t>(sc.mtlNum);
    } else {
        a = static_cast<std::uint32_t>(ContextSeed(sc, randByMat, randByObj, randByPar));
        if (randByTile) a += static_cast<std::uint32_t>(TruncToInt(sc.UVW(TILE_ID_CHANNEL).z));
    }
    // The user's seed multiplies the sum, so a seed of 0 gives all objects, materials and tiles
    // the same position.
    a *= static_cast<std::uint32_t>(seed);
    crt::srand(static_cast<unsigned int>(SeedHash(static_cast<int>(a))));
    // Scales the generator's number so that 0 gives 0 and 32767 gives 1.
    return static_cast<float>(crt::rand() * 3.051850947599719e-05);
}

// The particle's index arrives in mtlNum. An object without a particle interface gives position 0.
float OstrelGradient::ParticlePosition(ShadeContext& sc) const {
    IParticleObject* particles = GetParticleInterface(sc.GetEvalObject());
    if (!particles) return 0.0f;
    const TimeValue t = sc.CurTime();
    const int i = sc.mtlNum;
    switch (type) {
    case GradientType::ParticleAge: {
        const TimeValue age = particles->ParticleAge(t, i);
        const TimeValue life = particles->ParticleLife(t, i);
        // An age or life below zero counts as no age. Otherwise the position is the share of life
        // spent: 30 ticks out of 120 give 0.25.
        if (age < 0 || life < 0) return 0.0f;
        // A particle without a life span has lived it all.
        return life > 0 ? static_cast<float>(age) / static_cast<float>(life) : 1.0f;
    }
    case GradientType::ParticleSpeed: return Length(particles->ParticleVelocity(t, i));
    default: return particles->ParticleSize(t, i);
    }
}

}  // namespace ostrel
