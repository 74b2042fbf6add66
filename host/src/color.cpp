#include "host/color.h"

namespace {

// Written so that a not-a-number, which fails both comparisons, ends at 0.
float Clamp01(float v) { return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f); }

}  // namespace

void Color::ClampMinMax() {
    r = Clamp01(r);
    g = Clamp01(g);
    b = Clamp01(b);
}

void AColor::ClampMinMax() {
    r = Clamp01(r);
    g = Clamp01(g);
    b = Clamp01(b);
    a = Clamp01(a);
}
