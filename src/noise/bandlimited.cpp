#include "noise/bandlimited.h"

#include "noise/lattice.h"

namespace ostrel {
namespace {

// The noise scaled by 1 - fade, where fade rises from 0 at a width of 1.44 (1.2 / (5/6)) to 1 at
// 2.64; from a fade of 0.9999 on the result is 0 without evaluating the noise, which keeps the
// high octaves of filtered fractal sums cheap.
template <class Noise>
float BandLimited(float width, Noise noise) {
    const float fade = SmoothStep(width * 0.8333333f, 1.2f, 2.2f);
    if (fade >= 0.9999f) return 0.0f;
    return noise() * (1.0f - fade);
}

}  // namespace

float Perlin2DFiltered(float x, float y, float width) {
    return BandLimited(width, [=] { return Perlin2D(x, y); });
}

float Perlin3DFiltered(float x, float y, float z, float width) {
    return BandLimited(width, [=] { return Perlin3D(x, y, z); });
}

float Perlin4DFiltered(float x, float y, float z, float w, float width) {
    return BandLimited(width, [=] { return Perlin4D(x, y, z, w); });
}

float Simplex2DFiltered(float x, float y, float width) {
    return BandLimited(width, [=] { return Simplex2D(x, y); });
}

float Simplex3DFiltered(float x, float y, float z, float width) {
    return BandLimited(width, [=] { return Simplex3D(x, y, z); });
}

float Simplex4DFiltered(float x, float y, float z, float w, float width) {
    return BandLimited(width, [=] { return Simplex4D(x, y, z, w); });
}

}  // namespace ostrel
