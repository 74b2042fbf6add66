// The lattice noises' bodies, compiled once per instruction set (see kernels.h): everything here
// has internal linkage, so each build of it stays with the code compiled for its target.
#pragma once

#include <cstdint>
#include <utility>

#include "noise/lanes.h"
#include "noise/lattice.h"
#include "noise/tables.h"

namespace ostrel::kernels {
namespace {

// The helpers below are forced inline: the noises use them per corner, where a call costs more
// than their few instructions.
#define OSTREL_INLINE [[gnu::always_inline]] inline

// The corners of a cell are computed side by side, one per lane (see lanes.h), and the
// selections on hash bits become lane masks instead of unpredictable branches.
typedef Lanes<4>::F F4;
typedef Lanes<4>::I I4;

OSTREL_INLINE F4 Splat(float v) { return F4{v, v, v, v}; }

// -v in the lanes whose bit is 1; flipping the sign bit is exactly what negation does.
template <class F, class I>
OSTREL_INLINE F NegateIf(I bit, F v) {
    typedef typename Lanes<sizeof(F) / sizeof(float)>::U U;
    return (F)((U)v ^ ((U)bit << 31));
}

// A coordinate without a meaningful lattice cell becomes 0 (see the header). Below 2^31 the
// coordinate passes unchanged, so every other result keeps its exact arithmetic.
OSTREL_INLINE float LatticeCoord(float v) {
    return v > -2147483648.0f && v < 2147483648.0f ? v : 0.0f;
}

// Lattice cells can reach 2^31 - 128 each; their sum must not overflow an int.
OSTREL_INLINE float CellSum(std::int64_t sum) { return static_cast<float>(sum); }

OSTREL_INLINE int Perm(int i) { return PermTable[static_cast<unsigned>(i)]; }

// Gradients ±1 .. ±8.
OSTREL_INLINE float Grad1(int h, float x) {
    const float g = static_cast<float>(1 + (h & 7)) * x;
    return h & 8 ? -g : g;
}

// Gradients (±1, ±2) and (±2, ±1).
template <class F, class I>
OSTREL_INLINE F Grad(I h, const F (&d)[2]) {
    h &= 7;
    const F u = h < 4 ? d[0] : d[1];
    const F v = h < 4 ? d[1] : d[0];
    return NegateIf(h & 1, u) + NegateIf((h >> 1) & 1, 2.0f * v);
}

// The twelve cube edge directions, four of them twice so that 16 hashes map evenly.
template <class F, class I>
OSTREL_INLINE F Grad(I h, const F (&d)[3]) {
    h &= 15;
    const F u = h < 8 ? d[0] : d[1];
    const F v = h < 4 ? d[1] : ((h == 12) | (h == 14)) ? d[0] : d[2];
    return NegateIf(h & 1, u) + NegateIf((h >> 1) & 1, v);
}

// The 32 directions with one coordinate 0 and three ±1.
template <class F, class I>
OSTREL_INLINE F Grad(I h, const F (&d)[4]) {
    h &= 31;
    const F u = h < 24 ? d[0] : d[1];
    const F v = h < 16 ? d[1] : d[2];
    const F t = h < 8 ? d[2] : d[3];
    return (NegateIf(h & 1, u) + NegateIf((h >> 1) & 1, v)) + NegateIf((h >> 2) & 1, t);
}

OSTREL_INLINE float PerlinFade(float t) { return ((6.0f * t - 15.0f) * t + 10.0f) * t * (t * t); }

OSTREL_INLINE float Lerp(float t, float a, float b) { return a + t * (b - a); }

// Lerp of each even lane with the odd lane after it: half as many lanes, one axis fewer.
template <class V, std::size_t... M>
OSTREL_INLINE auto LerpPairs(float t, V v, std::index_sequence<M...>) {
    const auto a = __builtin_shufflevector(v, v, (2 * M)...);
    const auto b = __builtin_shufflevector(v, v, (2 * M + 1)...);
    return a + t * (b - a);
}

// Interpolates lane values of the corners of a cell along each axis in turn, x first.
template <class V>
OSTREL_INLINE float Interpolate(V v, const float* fade) {
    constexpr int kLanes = sizeof(V) / sizeof(float);
    if constexpr (kLanes == 2) return Lerp(fade[0], v[0], v[1]);
    else return Interpolate(LerpPairs(fade[0], v, std::make_index_sequence<kLanes / 2>{}), fade + 1);
}

// Improved Perlin noise in N dimensions. Corner c steps along axis k when bit k of c is set; its
// hash nests the table lookups x first. The corners' gradients are interpolated along x (pairs
// of neighbouring corners), then along y, z and w.
//
// As many corners side by side as the target's registers hold (four floats without AVX, eight
// with it): wider lanes than that cost more than they save.
#if defined(__AVX__)
constexpr int kCornerLanes = 8;
#else
constexpr int kCornerLanes = 4;
#endif

// Corners first + C side by side, interpolated along the axes they span.
template <int N, int First, std::size_t... C>
OSTREL_INLINE float PerlinCorners(const int (&cell)[N], const float (&local)[N], const float (&fade)[N],
                                  std::index_sequence<C...>) {
    typedef Lanes<sizeof...(C)> T;
    const auto hash = [&cell](int c) {
        int h = 0;
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k) h = Perm(h + cell[k] + ((c >> k) & 1));
        return h;
    };
    typename T::F d[N];
#pragma GCC unroll 4
    for (int k = 0; k < N; ++k) d[k] = local[k] - typename T::F{static_cast<float>(((First + C) >> k) & 1)...};
    return Interpolate(Grad(typename T::I{hash(First + C)...}, d), fade);
}

// The 2^Axes corners from corner First on, interpolated along axes 0 .. Axes - 1: in one group of
// lanes, or as two halves interpolated apart and then along the last axis, the same arithmetic.
template <int N, int First, int Axes>
OSTREL_INLINE float PerlinSpan(const int (&cell)[N], const float (&local)[N], const float (&fade)[N]) {
    constexpr int kCorners = 1 << Axes;
    if constexpr (kCorners <= kCornerLanes) {
        return PerlinCorners<N, First>(cell, local, fade, std::make_index_sequence<kCorners>{});
    } else {
        const float low = PerlinSpan<N, First, Axes - 1>(cell, local, fade);
        const float high = PerlinSpan<N, First + kCorners / 2, Axes - 1>(cell, local, fade);
        return Lerp(fade[Axes - 1], low, high);
    }
}

template <int N>
OSTREL_INLINE float Perlin(const float (&p)[N], float scale) {
    int cell[N];
    float local[N], fade[N];
#pragma GCC unroll 4
    for (int k = 0; k < N; ++k) {
        const float v = LatticeCoord(p[k]);
        cell[k] = FastFloor(v);
        local[k] = v - static_cast<float>(cell[k]);
        cell[k] &= 255;
        fade[k] = PerlinFade(local[k]);
    }
    return PerlinSpan<N, 0, N>(cell, local, fade) * scale;
}

// Hash of a simplex corner: the lookups nest last index first, the reverse of Perlin's order.
template <int N>
OSTREL_INLINE int CornerHash(const int (&index)[N]) {
    int h = Perm(index[N - 1]);
#pragma GCC unroll 4
    for (int k = N - 2; k >= 0; --k) h = Perm(index[k] + h);
    return h;
}

// Four simplex corners: a radial kernel of squared radius r2 times each corner's gradient.
template <int N>
OSTREL_INLINE F4 SimplexKernel(float r2, const F4 (&d)[N], I4 hash) {
    F4 t = Splat(r2);
#pragma GCC unroll 4
    for (int k = 0; k < N; ++k) t = t - d[k] * d[k];
    const F4 t2 = t * t;
    const F4 contribution = (t2 * t2) * Grad(hash, d);
    return t >= 0.0f ? contribution : F4{};
}

// One corner through the four-lane kernel, so that single corners and whole cells share it.
template <int N>
float SimplexCorner(float r2, const float (&d)[N], const int (&index)[N]) {
    F4 lanes[N];
    for (int k = 0; k < N; ++k) lanes[k] = Splat(d[k]);
    const int h = CornerHash(index);
    return SimplexKernel(r2, lanes, I4{h, h, h, h})[0];
}

float Perlin2D(float x, float y) { return Perlin({x, y}, 0.507f); }
float Perlin3D(float x, float y, float z) { return Perlin({x, y, z}, 0.936f); }
float Perlin4D(float x, float y, float z, float w) { return Perlin({x, y, z, w}, 0.87f); }

float Simplex1D(float x) {
    const auto corner = [](int h, float d) {
        const float t = 1.0f - d * d;
        const float t2 = t * t;
        return Grad1(h, d) * (t2 * t2);
    };
    x = LatticeCoord(x);
    const int i0 = FastFloor(x);
    const float x0 = x - static_cast<float>(i0);
    const float x1 = x0 - 1.0f;
    // 32/81 maps the largest possible sum, 8·(3/4)^4 · 2, to 1.
    return (corner(Perm(i0 & 255), x0) + corner(Perm((i0 + 1) & 255), x1)) * 0.39506173f;
}

float SimplexCorner2D(float x, float y, int i, int j) { return SimplexCorner(0.5f, {x, y}, {i, j}); }

float SimplexCorner3D(float x, float y, float z, int i, int j, int k) {
    return SimplexCorner(0.6f, {x, y, z}, {i, j, k});
}

float SimplexCorner4D(float x, float y, float z, float w, int i, int j, int k, int l) {
    return SimplexCorner(0.6f, {x, y, z, w}, {i, j, k, l});
}

float Simplex2D(float x, float y) {
    constexpr float kUnskew = 0.21132487f;  // (1 - 1/√3)/2
    x = LatticeCoord(x);
    y = LatticeCoord(y);
    const float s = (x + y) * 0.3660254f;  // (√3 - 1)/2
    const int i = FastFloor(x + s);
    const int j = FastFloor(y + s);
    const float t = CellSum(std::int64_t{i} + j) * kUnskew;
    const float x0 = x - (static_cast<float>(i) - t);
    const float y0 = y - (static_cast<float>(j) - t);
    // The middle corner steps along the larger local coordinate; a tie takes the y step.
    const int i1 = x0 > y0 ? 1 : 0;
    const int j1 = 1 - i1;
    const int ii = i & 255;
    const int jj = j & 255;
    // Lanes: corners 0, 1 and 2, and an unused fourth. Adding -0 leaves every float as it is.
    const F4 d[2] = {
        (x0 - F4{0.0f, static_cast<float>(i1), 0.57735026f, 0.0f}) + F4{-0.0f, kUnskew, -0.0f, -0.0f},
        (y0 - F4{0.0f, static_cast<float>(j1), 0.57735026f, 0.0f}) + F4{-0.0f, kUnskew, -0.0f, -0.0f},
    };
    const I4 hash = {CornerHash({ii, jj}), CornerHash({ii + i1, jj + j1}), CornerHash({ii + 1, jj + 1}), 0};
    const F4 q = SimplexKernel(0.5f, d, hash);
    return ((q[1] + q[0]) + q[2]) * 40.0f;
}

// Unused in the x86-64-v3 build, whose set takes the baseline's (kernel_set.h).
[[maybe_unused]] float Simplex3D(float x, float y, float z) {
    constexpr float kUnskew = 0.16666667f;  // 1/6
    x = LatticeCoord(x);
    y = LatticeCoord(y);
    z = LatticeCoord(z);
    const float s = ((x + y) + z) * 0.33333334f;
    const int i = FastFloor(x + s);
    const int j = FastFloor(y + s);
    const int k = FastFloor(z + s);
    const float t = CellSum(std::int64_t{i} + j + k) * kUnskew;
    const float x0 = x - (static_cast<float>(i) - t);
    const float y0 = y - (static_cast<float>(j) - t);
    const float z0 = z - (static_cast<float>(k) - t);
    // The second and third corners step along the largest, then the two largest local
    // coordinates; ties resolve towards x, then y.
    const bool xy = x0 >= y0, yz = y0 >= z0, xz = x0 >= z0;
    const int i1 = xy && (yz || xz), j1 = !xy && yz, k1 = !yz && !(xy && xz);
    const int i2 = xy || (yz && xz), j2 = !xy || yz, k2 = !yz || (!xy && !xz);
    const int ii = i & 255, jj = j & 255, kk = k & 255;
    // Lanes: corners 0 to 3. Adding -0 leaves every float as it is.
    const auto offsets = [](float v0, int step1, int step2) {
        return (v0 - F4{0.0f, static_cast<float>(step1), static_cast<float>(step2), 0.5f}) +
               F4{-0.0f, kUnskew, 0.33333334f, -0.0f};
    };
    const F4 d[3] = {offsets(x0, i1, i2), offsets(y0, j1, j2), offsets(z0, k1, k2)};
    const I4 hash = {CornerHash({ii, jj, kk}), CornerHash({ii + i1, jj + j1, kk + k1}),
                     CornerHash({ii + i2, jj + j2, kk + k2}), CornerHash({ii + 1, jj + 1, kk + 1})};
    const F4 q = SimplexKernel(0.6f, d, hash);
    return ((q[2] + q[3]) + (q[1] + q[0])) * 32.0f;
}

float Simplex4D(float x, float y, float z, float w) {
    constexpr float kUnskew = 0.1381966f;  // (5 - √5)/20
    const float p[4] = {LatticeCoord(x), LatticeCoord(y), LatticeCoord(z), LatticeCoord(w)};
    const float s = ((p[0] + p[1]) + (p[2] + p[3])) * 0.309017f;  // (√5 - 1)/4
    int cell[4];
    std::int64_t cellSum = 0;
#pragma GCC unroll 4
    for (int a = 0; a < 4; ++a) {
        cell[a] = FastFloor(p[a] + s);
        cellSum += cell[a];
    }
    const float t = CellSum(cellSum) * kUnskew;
    float d0[4];
#pragma GCC unroll 4
    for (int a = 0; a < 4; ++a) d0[a] = p[a] - (static_cast<float>(cell[a]) - t);
    const int c = (d0[0] > d0[1]) << 5 | (d0[0] > d0[2]) << 4 | (d0[1] > d0[2]) << 3 |
                  (d0[0] > d0[3]) << 2 | (d0[1] > d0[3]) << 1 | (d0[2] > d0[3]);
    const auto& rank = SimplexTraversal4D[c];
    // Corner n (1 to 3) steps along each coordinate ranked 4 - n or higher; corner 4 along all.
    // Lanes: corners 0 to 3, then corner 4 and three unused. Adding -0 leaves every float as it is.
    int step[4][4];
    F4 first[4], last[4];
#pragma GCC unroll 4
    for (int a = 0; a < 4; ++a) {
        for (int n = 0; n < 4; ++n) step[n][a] = n > 0 && rank[a] >= 4 - n;
        first[a] = (d0[a] - F4{0.0f, static_cast<float>(step[1][a]), static_cast<float>(step[2][a]),
                               static_cast<float>(step[3][a])}) +
                   F4{-0.0f, kUnskew, 0.2763932f, 0.41458982f};
        last[a] = Splat(d0[a] - 0.4472136f);
    }
    const auto hash = [&cell](const int (&corner)[4]) {
        return CornerHash({(cell[0] & 255) + corner[0], (cell[1] & 255) + corner[1],
                           (cell[2] & 255) + corner[2], (cell[3] & 255) + corner[3]});
    };
    const F4 q = SimplexKernel(0.6f, first, I4{hash(step[0]), hash(step[1]), hash(step[2]), hash(step[3])});
    const int lastHash = hash({1, 1, 1, 1});
    const float q4 = SimplexKernel(0.6f, last, I4{lastHash, lastHash, lastHash, lastHash})[0];
    return (((q[3] + q4) + q[2]) + (q[1] + q[0])) * 27.0f;
}

}  // namespace
}  // namespace ostrel::kernels

#undef OSTREL_INLINE
