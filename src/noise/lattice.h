// Lattice gradient noise: improved Perlin noise in two to four dimensions, simplex noise in one to
// four, the simplex corner kernels and two smoothing curves.
//
// All functions are pure single-precision arithmetic over constant tables: callable from any
// thread, nothing allocated. Every lattice index is taken modulo 256, so each noise repeats every
// 256 cells along each lattice axis. The noises are the kernels chosen at load (kernels.h).
//
// Coordinates that have no meaningful lattice cell (not a number, infinite, or of magnitude 2^31
// or more) are treated as 0. For a finite coordinate that large this is exact: such a float is a
// multiple of 256, and the lattice repeats every 256 cells.
#pragma once

#include <array>
#include <cstdint>

#include "noise/int_convert.h"
#include "noise/kernels.h"

namespace ostrel {

// The lattice cell of v: v truncated towards zero, minus 1 when v is not >= 0. An exact negative
// whole number therefore lands one cell further down, with local coordinate 1:
// FastFloor(-2.0f) == -3. NaN gives -1; magnitudes of 2^31 or more give 0 (positive) or -1
// (negative), which is the cell's index modulo 256 for every float of that magnitude.
constexpr int FastFloor(float v) { return TruncToInt(v) - (v >= 0.0f ? 0 : 1); }
constexpr int FastFloor(double v) { return TruncToInt(v) - (v >= 0.0 ? 0 : 1); }

// Improved Perlin noise, about [-1, 1]; 0 at every lattice point.
inline float Perlin2D(float x, float y) { return ActiveKernels().perlin2D(x, y); }
inline float Perlin3D(float x, float y, float z) { return ActiveKernels().perlin3D(x, y, z); }
inline float Perlin4D(float x, float y, float z, float w) { return ActiveKernels().perlin4D(x, y, z, w); }

// Simplex noise; Simplex1D lies in [-1, 1] exactly, the others about [-1, 1].
inline float Simplex1D(float x) { return ActiveKernels().simplex1D(x); }
inline float Simplex2D(float x, float y) { return ActiveKernels().simplex2D(x, y); }
inline float Simplex3D(float x, float y, float z) { return ActiveKernels().simplex3D(x, y, z); }
inline float Simplex4D(float x, float y, float z, float w) { return ActiveKernels().simplex4D(x, y, z, w); }

// The contribution of one simplex corner: x, y, ... are the offsets from the corner, i, j, ...
// its lattice indices already reduced to 0..255 plus a step of 0 or 1.
inline float SimplexCorner2D(float x, float y, int i, int j) {
    return ActiveKernels().simplexCorner2D(x, y, i, j);
}
inline float SimplexCorner3D(float x, float y, float z, int i, int j, int k) {
    return ActiveKernels().simplexCorner3D(x, y, z, i, j, k);
}
inline float SimplexCorner4D(float x, float y, float z, float w, int i, int j, int k, int l) {
    return ActiveKernels().simplexCorner4D(x, y, z, w, i, j, k, l);
}

// Rank of x, y, z and w (how many of the other three each counts as larger than), indexed by
// 32·(x > y) + 16·(x > z) + 8·(y > z) + 4·(x > w) + 2·(y > w) + (z > w). The 40 indices that no
// ordering produces hold (0, 0, 0, 0).
extern const std::array<std::array<std::uint8_t, 4>, 64> SimplexTraversal4D;

// 0 below lo, 1 above hi, t²(3 - 2t) between, with t = (x - lo)/(hi - lo). A t that is not a
// number gives 0; lo > hi makes a falling ramp, lo == hi a step at lo (x == lo gives 0).
constexpr float SmoothStep(float x, float lo, float hi) {
    const float t = (x - lo) / (hi - lo);
    if (!(t >= 0.0f)) return 0.0f;
    if (t > 1.0f) return 1.0f;
    return (3.0f - 2.0f * t) * (t * t);
}

// The same cubic, unclamped: SmoothCubic(2) == -4.
constexpr float SmoothCubic(float x) { return (3.0f - (x + x)) * (x * x); }

}  // namespace ostrel
