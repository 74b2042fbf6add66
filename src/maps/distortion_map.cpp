/*
 * Shifts the pattern point by another map's bump and evaluates the target map at the shifted
 * place. ReadParams caches the switch and the strength; the three evaluators then share
 * EvalDistorted and differ only in the target method they call and in the answer for an empty
 * target slot. A change in a sub-map or a slot also discards the viewport image.
 */
#include "maps/distortion_map.h"

#include "framework/ostrel_sc.h"

#include <algorithm>

namespace ostrel {

void OstrelDistortion::Reset() {
    // The main block keeps its values: only the slots and the coordinates start over.
    ClearSubMaps();
    // NEVER marks the cached parameters as stale, so they are read again before they count as
    // valid.
    validity = NEVER;
    OstrelXYZ::Reset(pbXYZ, validity, MappingType::Channel2D, TilingMode::Stretch, TilingMode::Stretch,
                     TilingMode::Stretch);
}

RefResult OstrelDistortion::NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partID,
                                             RefMessage message, BOOL propagate) {
    // The null test comes first because an empty slot holds null too, and a message without a
    // target would otherwise match it.
    if (message == REFMSG_CHANGE && target && std::ranges::find(subMaps, target) != subMaps.end()) DiscardTexHandle();
    return OstrelMap::NotifyRefChanged(changeInt, target, partID, message, propagate);
}

void OstrelDistortion::SetSubTexmap(int i, Texmap* m) {
    OstrelMap::SetSubTexmap(i, m);
    DiscardTexHandle();
}

void OstrelDistortion::ReadParams(TimeValue t) {
    pblock->GetValue(distortion_main::distortionStr, t, distortionStr, validity);
    pblock->GetValue(distortion_main::useDistortion, t, useDistortion, validity);
}

Point3 OstrelDistortion::GetDistortion(ShadeContext& sc) const {
    // For example, a bump of 0.2 along x with strength 0.5 and a strength map value of 0.5 moves
    // the point by 0.05 along x.
    Point3 d = subMaps[distortion_sub_distortion]->EvalNormalPerturb(sc) * distortionStr;
    if (Texmap* strength = subMaps[distortion_sub_strength]) d *= strength->EvalMono(sc);
    return d;
}

// The point is used as the coordinate helper leaves it, also where a None-tiled axis rejects it;
// the distortion and strength maps see the incoming context, the distorted map the wrapper.
template <class Result, class Eval>
Result OstrelDistortion::EvalDistorted(ShadeContext& sc, const Result& none, Eval eval) const {
    Texmap* target = subMaps[distortion_sub_target];
    if (!target) return none;
    Point3 p(0.0f, 0.0f, 0.0f);
    xyz.GetPoint(sc, p);
    OstrelSC moved(sc);
    // Testing the slot along with the switch meets GetDistortion's precondition. If either fails,
    // the target is still evaluated, at the unshifted point.
    if (useDistortion && subMaps[distortion_sub_distortion]) p += GetDistortion(sc);
    moved.mappingType = xyz.mappingType;
    moved.point = p;
    moved.channel = xyz.channel;
    return eval(*target, moved);
}

AColor OstrelDistortion::EvalColor(ShadeContext& sc) {
    return EvalDistorted(sc, AColor(0.0f, 0.0f, 0.0f, 1.0f), [](Texmap& m, ShadeContext& c) { return m.EvalColor(c); });
}

float OstrelDistortion::EvalMono(ShadeContext& sc) {
    return EvalDistorted(sc, 0.0f, [](Texmap& m, ShadeContext& c) { return m.EvalMono(c); });
}

Point3 OstrelDistortion::EvalNormalPerturb(ShadeContext& sc) {
    return EvalDistorted(sc, Point3(0.0f, 0.0f, 0.0f),
                         [](Texmap& m, ShadeContext& c) { return m.EvalNormalPerturb(c); });
}

}  // namespace ostrel
