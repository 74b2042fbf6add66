#include "framework/color_mix.h"

#include <algorithm>
#include <cfloat>

namespace ostrel {

namespace {

AColor Held(const AColor& c) {
    const auto f = [](float x) { return std::clamp(x, -FLT_MAX, FLT_MAX); };
    return AColor(f(c.r), f(c.g), f(c.b), f(c.a));
}

}  // namespace

AColor HeldMix(const AColor& a, const AColor& b, float t) { return Held(Held(a * (1.0f - t)) + Held(b * t)); }

}  // namespace ostrel
