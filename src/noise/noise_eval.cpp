/*
 * Turns the integer settings of a noise record into calls of the basis and fractal functions,
 * plain or filtered. EvalNoise and EvalNoiseFiltered pass their result through Finish, whereas
 * EvalFractalFiltered hands it back raw. Each fractal switch has no default case, so a stored
 * number outside the enumeration falls through to a plain 0.
 */
#include "noise/noise_eval.h"

#include "noise/fractal.h"

#include <cmath>

namespace ostrel {
namespace {

// Thresholds (unless the pair is empty or reversed) and the clamp that every entry point ends with.
float Finish(float v, const NoiseParams& params) {
    if (!(params.thresholdLow >= params.thresholdHigh)) v = threshold(v, params.thresholdLow, params.thresholdHigh);
    // The negated test is also true for not-a-number; written as v < 0 it would let one through to
    // the return below.
    if (!(v >= 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

// Maps -1 .. 1 onto 0 .. 1, so -0.5 becomes 0.25. Only the single noise needs it here; the fractal
// sums are taken as they come.
float Unsigned(float v) { return (v + 1.0f) * 0.5f; }

}  // namespace

void ApplyUVWMode(Point3& p, int mode) {
    switch (static_cast<UVWMode>(mode)) {
    // The right side is built in full before p changes: (3, 4, 7) becomes (5, 0, 7).
    case UVWMode::Radial: p = Point3(std::sqrt(p.x * p.x + p.y * p.y), 0.0f, p.z); break;
    case UVWMode::Spherical: p = Point3(std::sqrt((p.x * p.x + p.y * p.y) + p.z * p.z), 0.0f, 0.0f); break;
    default: break;
    }
}

float BasisNoise(const Point3& p, const NoiseParams& params) {
    return WithBasis<false>(params, 0.0f, [&](auto n) { return n(p); });
}

float BasisNoiseFiltered(const Point3& p, float width, const NoiseParams& params) {
    return WithBasis<true>(params, width, [&](auto n) { return n(p); });
}

float EvalNoise(const Point3& p, const NoiseParams& params) {
    // An unmatched type keeps this 0, which still goes through the thresholds in Finish.
    float v = 0.0f;
    switch (static_cast<FractalType>(params.fractalType)) {
    case FractalType::None: v = Unsigned(BasisNoise(p, params)); break;
    case FractalType::Fractal: v = Fractal(p, params); break;
    case FractalType::Turbulence: v = Turbulence(p, params); break;
    case FractalType::FBm: v = FBm(p, params); break;
    case FractalType::FBmTurbulence: v = FBmTurbulence(p, params); break;
    case FractalType::HeteroTerrain: v = HeteroTerrain(p, params); break;
    case FractalType::HybridMultiFractal: v = HybridMultiFractal(p, params); break;
    case FractalType::RidgedMultiFractal: v = RidgedMultiFractal(p, params); break;
    }
    return Finish(v, params);
}

float EvalFractalFiltered(const Point3& p, float width, const NoiseParams& params) {
    switch (static_cast<FractalType>(params.fractalType)) {
    case FractalType::None: return Unsigned(BasisNoiseFiltered(p, width, params));
    case FractalType::Fractal: return FractalFiltered(p, width, params);
    case FractalType::Turbulence: return TurbulenceFiltered(p, width, params);
    case FractalType::FBm: return FBmFiltered(p, width, params);
    case FractalType::FBmTurbulence: return FBmTurbulenceFiltered(p, width, params);
    case FractalType::HeteroTerrain: return HeteroTerrain(p, params);
    case FractalType::HybridMultiFractal: return HybridMultiFractalFiltered(p, width, params);
    case FractalType::RidgedMultiFractal: return RidgedMultiFractalFiltered(p, width, params);
    }
    return 0.0f;
}

float EvalNoiseFiltered(const Point3& p, const Point3& dPdx, const Point3& dPdy, const NoiseParams& params) {
    const float lx = Length(dPdx), ly = Length(dPdy);
    // Lengths 0.2 and 0.5 give width 0.5, one width for both screen directions.
    return Finish(EvalFractalFiltered(p, lx > ly ? lx : ly, params), params);
}

}  // namespace ostrel
