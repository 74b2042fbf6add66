// The ramp's parts that reach into the host: its key sub-maps and its control window.
#include "gradient/gradient_ramp.h"

#include "host/shade_context.h"
#include "host/texmap.h"

namespace ostrel {

// With no keys the answer is opaque black, returned before Pick is asked for an entry. A sub-map
// on a key replaces that key's colour, and the right key is evaluated only when the pick blends: a
// weight of 0.25 gives three quarters of the left value and one quarter of the right.
AColor GradientRamp::EvalColor(float t, ShadeContext& sc) const {
    if (count() == 0) return AColor(0.0f, 0.0f, 0.0f, 1.0f);
    const RampPick pick = Pick(t);
    const auto value = [&](int k) {
        const auto e = static_cast<std::size_t>(k);
        return submaps[e] ? submaps[e]->EvalColor(sc) : colors[e];
    };
    const AColor l = value(pick.left);
    if (!pick.blend) return l;
    const AColor r = value(pick.right);
    return l * (1.0f - pick.weight) + r * pick.weight;
}

Point3 GradientRamp::EvalNormalPerturb(float t, const Point3& perturb, ShadeContext& sc) const {
    const Point3 zero(0.0f, 0.0f, 0.0f);
    if (count() == 0) return zero;
    const RampPick pick = Pick(t);
    Texmap* l = submaps[static_cast<std::size_t>(pick.left)];
    // Outside a blend the left key's bump stands alone and perturb is not added; inside one,
    // perturb counts in full and a key without a map adds zero.
    if (!pick.blend) return l ? l->EvalNormalPerturb(sc) : zero;
    Texmap* r = submaps[static_cast<std::size_t>(pick.right)];
    if (!l && !r) return perturb;
    const Point3 bl = l ? l->EvalNormalPerturb(sc) : zero;
    const Point3 br = r ? r->EvalNormalPerturb(sc) : zero;
    return br * pick.weight + perturb + bl * (1.0f - pick.weight);
}

void GradientRamp::SetHwnd(HWND h) {
    hwnd = h;
#ifdef _WIN32
    // The control's outer size becomes the width that marker positions are worked out from. A null
    // handle leaves the last size in place.
    RECT rect;
    if (h && GetWindowRect(h, &rect)) {
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
    }
#endif
}

void GradientRamp::Invalidate() const {
#ifdef _WIN32
    if (hwnd) InvalidateRect(hwnd, nullptr, TRUE);
#endif
}

}  // namespace ostrel
