#include "noise/lattice.h"

#include <bit>
#include <cstdint>

#include "noise/tables.h"

namespace ostrel {
namespace {

// A coordinate without a meaningful lattice cell becomes 0 (see the header). Below 2^31 the
// coordinate passes unchanged, so every other result keeps its exact arithmetic.
inline float LatticeCoord(float v) {
    return (v > -2147483648.0f && v < 2147483648.0f) ? v : 0.0f;
}

// Lattice cells can reach 2^31 - 128 each; their sum must not overflow an int.
inline float CellSum(std::int64_t sum) { return static_cast<float>(sum); }

// -v when negate is set. Flipping the sign bit is exactly what negation does, and keeps the
// gradient selections free of branches on the hash bits.
inline float NegateIf(bool negate, float v) {
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(v) ^ (std::uint32_t{negate} << 31));
}

inline int Perm(int i) { return PermTable[i]; }

// Gradients ±1 .. ±8.
inline float Grad1(int h, float x) {
    return NegateIf(h & 8, static_cast<float>(1 + (h & 7)) * x);
}

// Gradients (±1, ±2) and (±2, ±1).
inline float Grad2(int h, float x, float y) {
    h &= 7;
    const float u = h < 4 ? x : y;
    const float v = h < 4 ? y : x;
    return NegateIf(h & 1, u) + NegateIf(h & 2, 2.0f * v);
}

// The twelve cube edge directions, four of them twice so that 16 hashes map evenly.
inline float Grad3(int h, float x, float y, float z) {
    h &= 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return NegateIf(h & 1, u) + NegateIf(h & 2, v);
}

// The 32 directions with one coordinate 0 and three ±1.
inline float Grad4(int h, float x, float y, float z, float w) {
    h &= 31;
    const float u = h < 24 ? x : y;
    const float v = h < 16 ? y : z;
    const float t = h < 8 ? z : w;
    return (NegateIf(h & 1, u) + NegateIf(h & 2, v)) + NegateIf(h & 4, t);
}

template <int N>
float Grad(int h, const float (&d)[N]) {
    if constexpr (N == 2) return Grad2(h, d[0], d[1]);
    if constexpr (N == 3) return Grad3(h, d[0], d[1], d[2]);
    if constexpr (N == 4) return Grad4(h, d[0], d[1], d[2], d[3]);
}

inline float PerlinFade(float t) { return ((6.0f * t - 15.0f) * t + 10.0f) * t * (t * t); }

inline float Lerp(float t, float a, float b) { return a + t * (b - a); }

// Improved Perlin noise in N dimensions. Corner c has offset bit k along axis k; its hash
// nests the table lookups x first. The 2^N gradients are then interpolated along x (pairs of
// neighbouring corners), then along y, z and w.
template <int N>
float Perlin(const float (&p)[N], float scale) {
    int cell[N];
    float local[N], fade[N];
    for (int k = 0; k < N; ++k) {
        const float v = LatticeCoord(p[k]);
        cell[k] = FastFloor(v);
        local[k] = v - static_cast<float>(cell[k]);
        cell[k] &= 255;
        fade[k] = PerlinFade(local[k]);
    }
    constexpr int kCorners = 1 << N;
    float value[kCorners];
#pragma GCC unroll 16
    for (int c = 0; c < kCorners; ++c) {
        float offset[N];
        int h = 0;
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k) {
            const int step = (c >> k) & 1;
            offset[k] = step ? local[k] - 1.0f : local[k];
            h = Perm(h + cell[k] + step);
        }
        value[c] = Grad(h, offset);
    }
#pragma GCC unroll 4
    for (int k = 0, n = kCorners / 2; k < N; ++k, n /= 2) {
#pragma GCC unroll 8
        for (int m = 0; m < n; ++m) value[m] = Lerp(fade[k], value[2 * m], value[2 * m + 1]);
    }
    return value[0] * scale;
}

// One simplex corner: a radial kernel of squared radius r2 times the corner's gradient. The
// hash nests the lookups last index first, the reverse of Perlin's order.
template <int N>
float SimplexCorner(float r2, const float (&d)[N], const int (&index)[N]) {
    float t = r2;
    for (int k = 0; k < N; ++k) t = t - d[k] * d[k];
    int h = Perm(index[N - 1]);
    for (int k = N - 2; k >= 0; --k) h = Perm(index[k] + h);
    const float t2 = t * t;
    const float contribution = (t2 * t2) * Grad(h, d);
    return t >= 0.0f ? contribution : 0.0f;
}

constexpr std::array<std::array<std::uint8_t, 4>, 64> MakeSimplexTraversal4D() {
    std::array<std::array<std::uint8_t, 4>, 64> table{};
    for (int c = 0; c < 64; ++c) {
        const auto larger = [c](int bit) { return (c >> bit) & 1; };
        // Bits 5..0 say x > y, x > z, y > z, x > w, y > w, z > w.
        const int rank[4] = {
            larger(5) + larger(4) + larger(2),
            (1 - larger(5)) + larger(3) + larger(1),
            (1 - larger(4)) + (1 - larger(3)) + larger(0),
            (1 - larger(2)) + (1 - larger(1)) + (1 - larger(0)),
        };
        // Only a consistent ordering gives four different ranks.
        int seen = 0;
        for (int r : rank) seen |= 1 << r;
        if (seen != 0b1111) continue;
        for (int k = 0; k < 4; ++k) table[c][k] = static_cast<std::uint8_t>(rank[k]);
    }
    return table;
}

}  // namespace

const std::array<std::array<std::uint8_t, 4>, 64> SimplexTraversal4D = MakeSimplexTraversal4D();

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
    // A tie takes the y step.
    const int i1 = x0 > y0 ? 1 : 0;
    const int j1 = 1 - i1;
    const float x1 = (x0 - static_cast<float>(i1)) + kUnskew;
    const float y1 = (y0 - static_cast<float>(j1)) + kUnskew;
    const float x2 = x0 - 0.57735026f;
    const float y2 = y0 - 0.57735026f;
    const int ii = i & 255;
    const int jj = j & 255;
    const float q1 = SimplexCorner2D(x1, y1, ii + i1, jj + j1);
    const float q0 = SimplexCorner2D(x0, y0, ii, jj);
    const float q2 = SimplexCorner2D(x2, y2, ii + 1, jj + 1);
    return ((q1 + q0) + q2) * 40.0f;
}

float Simplex3D(float x, float y, float z) {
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
    const float q0 = SimplexCorner3D(x0, y0, z0, ii, jj, kk);
    const float q1 = SimplexCorner3D((x0 - static_cast<float>(i1)) + kUnskew,
                                     (y0 - static_cast<float>(j1)) + kUnskew,
                                     (z0 - static_cast<float>(k1)) + kUnskew, ii + i1, jj + j1, kk + k1);
    const float q2 = SimplexCorner3D((x0 - static_cast<float>(i2)) + 0.33333334f,
                                     (y0 - static_cast<float>(j2)) + 0.33333334f,
                                     (z0 - static_cast<float>(k2)) + 0.33333334f, ii + i2, jj + j2, kk + k2);
    const float q3 = SimplexCorner3D(x0 - 0.5f, y0 - 0.5f, z0 - 0.5f, ii + 1, jj + 1, kk + 1);
    return ((q2 + q3) + (q1 + q0)) * 32.0f;
}

float Simplex4D(float x, float y, float z, float w) {
    constexpr float kUnskew = 0.1381966f;  // (5 - √5)/20
    const float p[4] = {LatticeCoord(x), LatticeCoord(y), LatticeCoord(z), LatticeCoord(w)};
    const float s = ((p[0] + p[1]) + (p[2] + p[3])) * 0.309017f;  // (√5 - 1)/4
    int cell[4];
    std::int64_t cellSum = 0;
    for (int a = 0; a < 4; ++a) {
        cell[a] = FastFloor(p[a] + s);
        cellSum += cell[a];
    }
    const float t = CellSum(cellSum) * kUnskew;
    float d0[4];
    for (int a = 0; a < 4; ++a) d0[a] = p[a] - (static_cast<float>(cell[a]) - t);
    const int c = (d0[0] > d0[1]) << 5 | (d0[0] > d0[2]) << 4 | (d0[1] > d0[2]) << 3 |
                  (d0[0] > d0[3]) << 2 | (d0[1] > d0[3]) << 1 | (d0[2] > d0[3]);
    const auto& rank = SimplexTraversal4D[c];
    // Corner n (1..3) steps along each coordinate ranked 4 - n or higher; corner 4 along all.
    constexpr float kOffset[5] = {0.0f, kUnskew, 0.2763932f, 0.41458982f, 0.0f};
    float q[5];
    for (int n = 0; n < 5; ++n) {
        float d[4];
        int index[4];
        for (int a = 0; a < 4; ++a) {
            const int step = n == 4 ? 1 : (n > 0 && rank[a] >= 4 - n);
            index[a] = (cell[a] & 255) + step;
            d[a] = n == 0 ? d0[a]
                 : n == 4 ? d0[a] - 0.4472136f
                          : (d0[a] - static_cast<float>(step)) + kOffset[n];
        }
        q[n] = SimplexCorner(0.6f, d, index);
    }
    return (((q[3] + q[4]) + q[2]) + (q[1] + q[0])) * 27.0f;
}

}  // namespace ostrel
