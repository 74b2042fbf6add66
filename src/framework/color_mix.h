// The blend of two colours by a map's value.
#pragma once

#include "host/color.h"

#include <cmath>

namespace ostrel {

// The blend with every step held within the float range.
AColor HeldMix(const AColor& a, const AColor& b, float t);

// a·(1 − t) + b·t. A weight outside [0, 1], which a curve may give, extrapolates; huge colours and
// weights give huge colours, never the not-a-number of two opposite infinities or of an infinity
// times 0. A finite blend had finite terms, which holding would leave as they are, so only the
// rare others are worked out again.
inline AColor MixColors(const AColor& a, const AColor& b, float t) {
    const AColor plain = a * (1.0f - t) + b * t;
    if (std::isfinite(plain.r) && std::isfinite(plain.g) && std::isfinite(plain.b) && std::isfinite(plain.a)) return plain;
    return HeldMix(a, b, t);
}

}  // namespace ostrel
