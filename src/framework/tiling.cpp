/*
 * Folds, clamps or tests one coordinate against the unit interval, according to the mode.
 */
#include "framework/tiling.h"

#include <cmath>

namespace ostrel {

bool ApplyTiling(int mode, float& x) {
    switch (mode) {
    case TilingMode::Stretch:
        // Written so that not-a-number lands on 0 as well.
        if (!(x >= 0.0f)) x = 0.0f;
        else if (x > 1.0f) x = 1.0f;
        return true;
    case TilingMode::Tile:
        x -= std::trunc(x);
        // Truncation keeps the sign, so -1.25 leaves -0.25 and becomes 0.75.
        if (x < 0.0f) x += 1.0f;
        return true;
    case TilingMode::Mirror: {
        const float a = std::fabs(x);
        const float n = std::trunc(a);
        // Odd cells run backwards: 1.25 has n = 1 and gives 0.75.
        x = std::fmod(n, 2.0f) == 0.0f ? a - n : 1.0f - a + n;
        return true;
    }
    case TilingMode::None:
        return x >= 0.0f && x <= 1.0f;
    default:
        return true;
    }
}

}  // namespace ostrel
