// The noise map's way into the noise library: a point and a NoiseParams record in, a value out.
#pragma once

#include "host/geometry.h"
#include "noise/noise_params.h"

namespace ostrel {

// Warps a pattern point by UVWMode: Radial keeps the distance from the z axis and z, Spherical the
// distance from the origin. Normal and any other value leave it unchanged.
void ApplyUVWMode(Point3& p, int mode);

// The basis noise chosen by params.noiseFunction, about [-1, 1]; 0 for a value outside
// NoiseFunction.
float BasisNoise(const Point3& p, const NoiseParams& params);

// The same, band-limited to a filter width in the units of p; Worley noise has no band-limited
// form and is evaluated plainly.
float BasisNoiseFiltered(const Point3& p, float width, const NoiseParams& params);

// The noise map's value in [0, 1]: the single noise or fractal sum of params.fractalType (0 for a
// value outside FractalType), then the thresholds unless low >= high, then clamped; not-a-number
// ends as 0.
float EvalNoise(const Point3& p, const NoiseParams& params);

// EvalNoise filtered over a pixel footprint: the width is the longer screen derivative.
float EvalNoiseFiltered(const Point3& p, const Point3& dPdx, const Point3& dPdy, const NoiseParams& params);

// The band-limited single noise or fractal sum, with neither thresholds nor clamp. Hetero Terrain
// has no band-limited form and is evaluated plainly.
float EvalFractalFiltered(const Point3& p, float width, const NoiseParams& params);

}  // namespace ostrel
