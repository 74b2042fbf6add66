#include "noise/fractal.h"

namespace ostrel {

using PlainBasis = Basis<false>;
using FilteredBasis = Basis<true>;

float Fractal(Point3 p, const NoiseParams& params) { return sums::Fractal(p, params, PlainBasis(params)); }
float FractalFiltered(Point3 p, float width, const NoiseParams& params) {
    return sums::Fractal(p, params, FilteredBasis(params, width));
}

float Turbulence(Point3 p, const NoiseParams& params) { return sums::Turbulence(p, params, PlainBasis(params)); }
float TurbulenceFiltered(Point3 p, float width, const NoiseParams& params) {
    return sums::Turbulence(p, params, FilteredBasis(params, width));
}

float FBm(Point3 p, const NoiseParams& params) { return sums::FBm(p, params, PlainBasis(params)); }
float FBmFiltered(Point3 p, float width, const NoiseParams& params) {
    return sums::FBm(p, params, FilteredBasis(params, width));
}

float FBmTurbulence(Point3 p, const NoiseParams& params) {
    return sums::FBmTurbulence(p, params, PlainBasis(params));
}
float FBmTurbulenceFiltered(Point3 p, float width, const NoiseParams& params) {
    return sums::FBmTurbulence(p, params, FilteredBasis(params, width));
}

float HeteroTerrain(Point3 p, const NoiseParams& params) {
    return sums::HeteroTerrain(p, params, PlainBasis(params));
}

float HybridMultiFractal(Point3 p, const NoiseParams& params) {
    return sums::HybridMultiFractal(p, params, PlainBasis(params));
}
float HybridMultiFractalFiltered(Point3 p, float width, const NoiseParams& params) {
    return sums::HybridMultiFractal(p, params, FilteredBasis(params, width));
}

float RidgedMultiFractal(Point3 p, const NoiseParams& params) {
    return sums::RidgedMultiFractal(p, params, PlainBasis(params));
}
float RidgedMultiFractalFiltered(Point3 p, float width, const NoiseParams& params) {
    return sums::RidgedMultiFractal(p, params, FilteredBasis(params, width));
}

}  // namespace ostrel
