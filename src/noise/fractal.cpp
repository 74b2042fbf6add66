/*
 * Turns the octave sum templates of the header into ordinary functions, plain and band-limited.
 * Each call has WithBasis choose the noise once and pass it to a lambda that runs the sum. The
 * basis goes in by value, so a sum can widen its own copy as it climbs the octaves, and no state
 * survives the call.
 */
#include "noise/fractal.h"

namespace ostrel {

float Fractal(Point3 p, const NoiseParams& params) {
    // The width of 0 is never used by a plain basis. With levels at 0 the sum is empty and the
    // result is 0.5.
    return WithBasis<false>(params, 0.0f, [&](auto n) { return sums::Fractal(p, params, n); });
}
float FractalFiltered(Point3 p, float width, const NoiseParams& params) {
    // A width of 0.5 reaches the octaves as 0.5, 1, 2 and 4: two plain, one faded, one 0.
    return WithBasis<true>(params, width, [&](auto n) { return sums::Fractal(p, params, n); });
}

float Turbulence(Point3 p, const NoiseParams& params) {
    return WithBasis<false>(params, 0.0f, [&](auto n) { return sums::Turbulence(p, params, n); });
}
float TurbulenceFiltered(Point3 p, float width, const NoiseParams& params) {
    return WithBasis<true>(params, width, [&](auto n) { return sums::Turbulence(p, params, n); });
}

float FBm(Point3 p, const NoiseParams& params) {
    return WithBasis<false>(params, 0.0f, [&](auto n) { return sums::FBm(p, params, n); });
}
float FBmFiltered(Point3 p, float width, const NoiseParams& params) {
    return WithBasis<true>(params, width, [&](auto n) { return sums::FBm(p, params, n); });
}

float FBmTurbulence(Point3 p, const NoiseParams& params) {
    return WithBasis<false>(params, 0.0f, [&](auto n) { return sums::FBmTurbulence(p, params, n); });
}
float FBmTurbulenceFiltered(Point3 p, float width, const NoiseParams& params) {
    return WithBasis<true>(params, width, [&](auto n) { return sums::FBmTurbulence(p, params, n); });
}

float HeteroTerrain(Point3 p, const NoiseParams& params) {
    // The first octave comes on top of the whole levels, so 3 levels take four noise samples.
    return WithBasis<false>(params, 0.0f, [&](auto n) { return sums::HeteroTerrain(p, params, n); });
}

float HybridMultiFractal(Point3 p, const NoiseParams& params) {
    return WithBasis<false>(params, 0.0f, [&](auto n) { return sums::HybridMultiFractal(p, params, n); });
}
float HybridMultiFractalFiltered(Point3 p, float width, const NoiseParams& params) {
    return WithBasis<true>(params, width, [&](auto n) { return sums::HybridMultiFractal(p, params, n); });
}

float RidgedMultiFractal(Point3 p, const NoiseParams& params) {
    // Levels of 2.7 give two octaves, and 0 still gives one.
    return WithBasis<false>(params, 0.0f, [&](auto n) { return sums::RidgedMultiFractal(p, params, n); });
}
float RidgedMultiFractalFiltered(Point3 p, float width, const NoiseParams& params) {
    // A fully faded octave leaves a ridge of offset squared, before weighting, not 0.
    return WithBasis<true>(params, width, [&](auto n) { return sums::RidgedMultiFractal(p, params, n); });
}

}  // namespace ostrel
