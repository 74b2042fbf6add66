// Worley noise's feature point search, compiled once per instruction set (see kernels.h):
// everything here has internal linkage, so each build of it stays with the code compiled for its
// target.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "noise/lanes.h"
#include "noise/lattice.h"
#include "noise/noise_params.h"
#include "noise/tables.h"

namespace ostrel::kernels {
namespace {

// Scales space so that the lattice holds the mean of 2.6 points per cube where the metric expects
// them; the inverse (the double nearest to 1 / 0.39815) brings distances back.
constexpr double kDensity = 0.39815;
constexpr double kInverseDensity = 2.5116162250408136;
// Distance of a slot that no feature point has filled yet.
constexpr double kFar = 999999.9;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

template <WorleyDistance M>
using Metric = std::integral_constant<WorleyDistance, M>;
template <int N>
using Order = std::integral_constant<int, N>;

// Runs f with the metric and the list length as compile-time constants, so that the distance
// has no branch and the short sorted list lives in registers. Orders outside 1 to 4 have no list
// and do nothing.
template <class F>
void WithMetricAndOrder(int metric, int order, F&& f) {
    const auto withOrder = [&](auto m) {
        switch (order) {
        case 1: return f(m, Order<1>{});
        case 2: return f(m, Order<2>{});
        case 3: return f(m, Order<3>{});
        case 4: return f(m, Order<4>{});
        default: return;
        }
    };
    switch (static_cast<WorleyDistance>(metric)) {
    case WorleyDistance::Square: return withOrder(Metric<WorleyDistance::Square>{});
    case WorleyDistance::Manhattan: return withOrder(Metric<WorleyDistance::Manhattan>{});
    case WorleyDistance::Chebychev: return withOrder(Metric<WorleyDistance::Chebychev>{});
    case WorleyDistance::Minkovsky05: return withOrder(Metric<WorleyDistance::Minkovsky05>{});
    case WorleyDistance::Minkovsky4: return withOrder(Metric<WorleyDistance::Minkovsky4>{});
    default: return withOrder(Metric<WorleyDistance::Linear>{});  // also any damaged value
    }
}

// The metric value of a feature point.
template <WorleyDistance M>
double Distance(double dx, double dy, double dz) {
    if constexpr (M == WorleyDistance::Square) {
        return (dy * dy + dx * dx) + dz * dz;
    } else if constexpr (M == WorleyDistance::Linear) {
        return std::sqrt((dy * dy + dx * dx) + dz * dz);
    } else if constexpr (M == WorleyDistance::Manhattan) {
        return (std::fabs(dy) + std::fabs(dx)) + std::fabs(dz);
    } else if constexpr (M == WorleyDistance::Chebychev) {
        const double ay = std::fabs(dy), ax = std::fabs(dx), az = std::fabs(dz);
        const double axy = ay < ax ? ax : ay;
        return axy < az ? az : axy;
    } else if constexpr (M == WorleyDistance::Minkovsky05) {
        const double root = (std::sqrt(std::fabs(dy)) + std::sqrt(std::fabs(dx))) + std::sqrt(std::fabs(dz));
        return root * root;
    } else {
        const double y2 = dy * dy, x2 = dx * dx, z2 = dz * dz;
        return std::sqrt(std::sqrt((y2 * y2 + x2 * x2) + z2 * z2));
    }
}

// Square, the one the fast search measures, on whole lanes; the others lane by lane.
template <WorleyDistance M, class D>
[[gnu::always_inline]] inline D Distance(D dx, D dy, D dz) {
    if constexpr (M == WorleyDistance::Square) {
        return (dy * dy + dx * dx) + dz * dz;
    } else {
        D d;
        for (int i = 0; i < static_cast<int>(sizeof(D) / sizeof(double)); ++i) d[i] = Distance<M>(dx[i], dy[i], dz[i]);
        return d;
    }
}

// The cube's linear congruential generator, v -> kMul·v + kAdd in wrapping 32-bit arithmetic.
// Each feature point takes four steps from the seed (x, y, z and the next seed), so point j's
// coordinates are steps 4j + 1, 4j + 2 and 4j + 3 from the cube's first seed; Steps(k) takes k
// steps at once, exactly, so that no point waits on the one before.
constexpr std::uint32_t kMul = 1402024253u, kAdd = 586950981u;
struct Jump {
    std::uint32_t mul, add;
};
constexpr Jump Steps(int k) {
    Jump j{1u, 0u};
    for (int i = 0; i < k; ++i) j = {kMul * j.mul, kMul * j.add + kAdd};
    return j;
}

constexpr int kMostPoints = 5;  // the largest entry of WorleyPointCount

// steps[j][k]: the jump from a cube's first seed to coordinate k of point j.
constexpr auto kPointSteps = [] {
    std::array<std::array<Jump, 3>, kMostPoints> steps{};
    for (int j = 0; j < kMostPoints; ++j)
        for (int k = 0; k < 3; ++k) steps[j][k] = Steps(4 * j + k + 1);
    return steps;
}();

// The jumps as lanes, read from memory rather than built in registers. A cube in each lane:
// point j's jumps in every lane.
struct SplatSteps {
    Lanes<4>::U mul[kMostPoints][3], add[kMostPoints][3];
};
constexpr SplatSteps kSplatSteps = [] {
    SplatSteps lanes{};
    for (int j = 0; j < kMostPoints; ++j)
        for (int k = 0; k < 3; ++k) {
            const Jump step = kPointSteps[j][k];
            lanes.mul[j][k] = Lanes<4>::U{step.mul, step.mul, step.mul, step.mul};
            lanes.add[j][k] = Lanes<4>::U{step.add, step.add, step.add, step.add};
        }
    return lanes;
}();

// A point in each lane: lane j holds point j's jumps (lanes past the last point none).
struct PointLaneSteps {
    Lanes<8>::U mul[3], add[3];
};
constexpr PointLaneSteps kPointLaneSteps = [] {
    const auto lanes = [](int k, auto part) {
        const auto at = [&](int j) { return j < kMostPoints ? part(kPointSteps[j][k]) : 0u; };
        return Lanes<8>::U{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
    };
    const auto mul = [](Jump step) { return step.mul; };
    const auto add = [](Jump step) { return step.add; };
    return PointLaneSteps{{lanes(0, mul), lanes(1, mul), lanes(2, mul)}, {lanes(0, add), lanes(1, add), lanes(2, add)}};
}();

template <class U>
[[gnu::always_inline]] inline U CubeHash(U x, U y, U z) {
    return 702395077u * x + 915488749u * y + 2120969693u * z;
}

// Feature points are generated and measured several at a time, one per lane, with the same IEEE
// double arithmetic as scalar code, operation for operation; lanes that hold no point measure
// infinity, which no list takes.
//
// Lane by lane, the value of point `point` of the cube whose lowest corner is `corner` and which
// holds `count` points, seen from s; infinity where point >= count. mul and add jump from the
// cube's first seed to the point's x, y and z. The point's coordinates are
// (a·2^-32 + corner) + 2^-33, a being the generator's value: half a step of 2^-32 keeps every
// point strictly inside its cube.
template <WorleyDistance M, int W, class T = Lanes<W>>
[[gnu::always_inline]] inline typename T::D PointValues(const typename T::D (&corner)[3], typename T::U first,
                                                        typename T::I point, typename T::I count,
                                                        const typename T::U (&mul)[3],
                                                        const typename T::U (&add)[3], const double s[3]) {
    typedef typename T::D D;
    typedef typename T::L L;
    D d[3];
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) {
        const typename T::U a = mul[k] * first + add[k];
        // a·2^-32 + corner as a - 2^31 through the signed conversion that every target has:
        // (a - 2^31)·2^-32 is exact, and so is corner + 0.5, so the one rounding of their sum is
        // that of a·2^-32 + corner.
        const D centred = __builtin_convertvector((typename T::I)(a ^ 0x80000000u), D) * 0x1p-32;
        d[k] = ((centred + (corner[k] + 0.5)) + 0x1p-33) - s[k];
    }
    const L present = __builtin_convertvector(point < count, L);
    const L infinity = (L)(D{} + kInfinity);
    return (D)(((L)Distance<M>(d[0], d[1], d[2]) & present) | (infinity & ~present));
}

// Sorted insertion of v into L[0 .. N - 1], lane by lane, the last entry dropping out; v enters
// only below L[N - 1]. Without branches: whether a point is near enough is unpredictable, and a
// wrong guess costs more than the few comparisons. Lists hold values only, so the order of
// insertion changes nothing.
template <class V, int N>
[[gnu::always_inline]] inline void Insert(V v, V (&L)[N]) {
#pragma GCC unroll 4
    for (int k = 0; k < N; ++k) {
        const auto less = v < L[k];
        const V lo = less ? v : L[k];
        v = less ? L[k] : v;
        L[k] = lo;
    }
}

// Merges the feature points of cube (xi, yi, zi), one point per lane, into F.
template <WorleyDistance M, int N>
void ScanCube(int xi, int yi, int zi, const double s[3], double (&F)[N]) {
    typedef Lanes<8> T;
    const T::D corner[3] = {T::D{} + xi, T::D{} + yi, T::D{} + zi};
    const std::uint32_t h = CubeHash<std::uint32_t>(xi, yi, zi);
    const T::D d = PointValues<M, 8>(corner, T::U{} + (kMul * h + kAdd), T::I{0, 1, 2, 3, 4, 5, 6, 7},
                                     T::I{} + WorleyPointCount[h >> 24], kPointLaneSteps.mul, kPointLaneSteps.add, s);
#pragma GCC unroll 5
    for (int j = 0; j < kMostPoints; ++j) Insert(d[j], F);
}

// Merges the feature points of four cubes, one cube per lane, into the lanes' lists L (Square).
template <int N>
[[gnu::always_inline]] inline void ScanFourCubes(const Lanes<4>::I (&cube)[3], const double s[3],
                                                 Lanes<4>::D (&L)[N]) {
    typedef Lanes<4> T;
    T::D corner[3];
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) corner[k] = __builtin_convertvector(cube[k], T::D);
    const T::U h = CubeHash((T::U)cube[0], (T::U)cube[1], (T::U)cube[2]);
    T::I count;
#pragma GCC unroll 4
    for (int c = 0; c < 4; ++c) count[c] = WorleyPointCount[h[c] >> 24];
    const T::U first = kMul * h + kAdd;
#pragma GCC unroll 5
    for (int j = 0; j < kMostPoints; ++j) {
        Insert(PointValues<WorleyDistance::Square, 4>(corner, first, T::I{} + j, count, kSplatSteps.mul[j],
                                                      kSplatSteps.add[j], s),
               L);
    }
}

// Below this magnitude of the scaled point every feature point's coordinates are exact and the
// rounding errors of distances and bounds lie far below kSlack, so a test made with kSlack to
// spare decides as the exact one would.
constexpr double kExactRange = 0x1p19;
constexpr double kSlack = 1e-9;

bool InExactRange(const double s[3]) {
    return std::fabs(s[0]) < kExactRange && std::fabs(s[1]) < kExactRange && std::fabs(s[2]) < kExactRange;
}

// The least squared Euclidean distance at which a Linear value of `nth` can no longer enter the
// list. A Linear value is a Euclidean distance while the search's bounds are squared ones, so the
// search visits many cubes that cannot change the list: those are skipped, which changes no result.
double LinearReach(double nth, bool exact) {
    return exact ? (nth + kSlack) * (nth + kSlack) : kInfinity;
}

// Cube neighbours nearest first: faces, edges, corners. Offsets are -1, 0 or +1 per axis.
struct Offset {
    int dx, dy, dz;
};
constexpr Offset kNeighbours[26] = {
    {-1, 0, 0},   {0, -1, 0},  {0, 0, -1},  {1, 0, 0},   {0, 1, 0},    {0, 0, 1},    {-1, -1, 0},
    {-1, 0, -1},  {0, -1, -1}, {1, 1, 0},   {1, 0, 1},   {0, 1, 1},    {-1, 1, 0},   {-1, 0, 1},
    {0, -1, 1},   {1, -1, 0},  {1, 0, -1},  {0, 1, -1},  {-1, -1, -1}, {-1, -1, 1},  {-1, 1, -1},
    {-1, 1, 1},   {1, -1, -1}, {1, -1, 1},  {1, 1, -1},  {1, 1, 1},
};

// Neighbour index without signed overflow at the ends of the int range (such cubes are far from
// any point that reaches them and simply find nothing near).
int Neighbour(int i, int d) { return static_cast<int>(static_cast<unsigned>(i) + static_cast<unsigned>(d)); }

// The lattice's own search: the point's cube, then each neighbour, nearest first, while the n-th
// value found so far still exceeds the squared distance to it. Every metric, every point.
template <WorleyDistance M, int N>
void SearchInOrder(const double s[3], int ix, int iy, int iz, double (&F)[N]) {
    const bool exact = InExactRange(s);
    ScanCube<M>(ix, iy, iz, s, F);
    // Squared distance from s to the cube's lower and upper face on each axis; a neighbour's bound
    // sums those of the axes it steps along (the squared Euclidean distance to that cube, whatever
    // the metric). Adding the 0 of an axis it does not step along is exact.
    const double fx = s[0] - ix, fy = s[1] - iy, fz = s[2] - iz;
    const double faces[3][3] = {
        {fx * fx, 0.0, (1.0 - fx) * (1.0 - fx)},
        {fy * fy, 0.0, (1.0 - fy) * (1.0 - fy)},
        {fz * fz, 0.0, (1.0 - fz) * (1.0 - fz)},
    };
    for (const Offset& n : kNeighbours) {
        const double bound = (faces[0][n.dx + 1] + faces[1][n.dy + 1]) + faces[2][n.dz + 1];
        if (!(F[N - 1] > bound)) continue;
        if (M == WorleyDistance::Linear && !(LinearReach(F[N - 1], exact) > bound)) continue;
        ScanCube<M>(Neighbour(ix, n.dx), Neighbour(iy, n.dy), Neighbour(iz, n.dz), s, F);
    }
}

// The Square metric's search near the origin, with the results of the lattice's own order for
// less work and few unpredictable branches:
//
// - The point's cube and its seven neighbours towards the nearest cube corner (every bound below
//   1) come first, in two groups of four cubes, one cube per lane: the point's cube with the three
//   faces, then the three edges with the corner, unless even the nearest of those lies beyond the
//   n-th value found. Where the lattice's order would skip a cube, the n-th value found is no
//   greater than its bound, and every point in it measures at least that bound: scanning it
//   changes nothing.
// - The other 19 cubes are scanned where they may hold a point below the n-th value, in any
//   order. The test is exact, so the result is the n smallest values of all 27 cubes, as in the
//   lattice's order.
template <int N>
void SearchNearFirst(const double s[3], int ix, int iy, int iz, double (&F)[N]) {
    typedef Lanes<4> T;
    // Per axis: the step towards the nearer face, the squared distance to the cube beyond it and
    // to the cube on the other side.
    const int cell[3] = {ix, iy, iz};
    int step[3];
    double nearSide[3], farSide[3];
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) {
        const double f = s[k] - cell[k];
        const double lower = f * f, upper = (1.0 - f) * (1.0 - f);
        step[k] = lower < upper ? -1 : 1;
        nearSide[k] = std::min(lower, upper);
        farSide[k] = std::max(lower, upper);
    }
    // Cubes by their steps, one per lane: -1 away from the nearer face, +1 towards it.
    const auto cubes = [&](T::I x, T::I y, T::I z) {
        const T::I (&steps)[3] = {x, y, z};
        std::array<T::I, 3> cube;
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) cube[k] = cell[k] + steps[k] * step[k];
        return cube;
    };
    T::D L[N];
    for (T::D& l : L) l = T::D{} + kFar;
    // The point's cube and the nearer faces.
    {
        const auto [x, y, z] = cubes(T::I{0, 1, 0, 0}, T::I{0, 0, 1, 0}, T::I{0, 0, 0, 1});
        ScanFourCubes({x, y, z}, s, L);
    }
    // The nearer edges and the corner, unless the nearest edge (the two smallest face distances)
    // lies beyond the lanes' own n-th values, which bound the n-th value of all four lists from
    // above.
    const T::D nth = L[N - 1];
    const double reach = std::min(std::min(nth[0], nth[1]), std::min(nth[2], nth[3]));
    const double* n = nearSide;
    const double nearestEdge = std::min(std::min(n[0], n[1]), n[2]) +
                               std::max(std::min(n[0], n[1]), std::min(std::max(n[0], n[1]), n[2]));
    if (nearestEdge < reach) {
        const auto [x, y, z] = cubes(T::I{1, 1, 0, 1}, T::I{1, 0, 1, 1}, T::I{0, 1, 1, 1});
        ScanFourCubes({x, y, z}, s, L);
    }

    // The four lanes' lists into one: halves merged until one lane is left.
    typedef double D2 __attribute__((vector_size(16)));
    D2 L2[N];
    for (int k = 0; k < N; ++k) L2[k] = __builtin_shufflevector(L[k], L[k], 0, 1);
    for (int k = 0; k < N; ++k) Insert(__builtin_shufflevector(L[k], L[k], 2, 3), L2);
    for (int k = 0; k < N; ++k) F[k] = L2[k][0];
    for (int k = 0; k < N; ++k) Insert(L2[k][1], F);

    // The cubes beyond a far face, nearest first, so that the list shrinks early.
    constexpr Offset kBeyond[19] = {
        {-1, 0, 0},  {0, -1, 0},  {0, 0, -1},  {-1, 1, 0},  {-1, 0, 1},   {1, -1, 0},  {0, -1, 1},
        {1, 0, -1},  {0, 1, -1},  {-1, 1, 1},  {1, -1, 1},  {1, 1, -1},   {-1, -1, 0}, {-1, 0, -1},
        {0, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {1, -1, -1}, {-1, -1, -1},
    };
    const auto side = [&](int k, int r) { return r < 0 ? farSide[k] : r > 0 ? nearSide[k] : 0.0; };
#pragma GCC unroll 19
    for (const Offset& r : kBeyond) {
        const double bound = (side(0, r.dx) + side(1, r.dy)) + side(2, r.dz);
        if (bound < F[N - 1])
            ScanCube<WorleyDistance::Square>(ix + r.dx * step[0], iy + r.dy * step[1], iz + r.dz * step[2], s, F);
    }
}

// The Square search serves Linear too: a Linear value is the square root of the Square one, and
// the root keeps the order. It finds what the lattice's order finds while the n-th Linear value is
// below 1: any cube beyond squared distance 1 then holds nothing that could enter the list,
// whichever cubes the lattice's order visits. Otherwise (rare: fewer than n points within
// distance 1) the lattice's order decides which cubes count, and the search runs that way.
constexpr double kSquaredLinearLimit = 0.98;

template <WorleyDistance M, int N>
void Search(const double at[3], double out[]) {
    double F[N];
    for (double& f : F) f = kFar;
    const double s[3] = {at[0] * kDensity, at[1] * kDensity, at[2] * kDensity};
    const int ix = FastFloor(s[0]), iy = FastFloor(s[1]), iz = FastFloor(s[2]);
    constexpr bool kNearFirst = M == WorleyDistance::Linear || M == WorleyDistance::Square;
    if (kNearFirst && InExactRange(s)) {
        SearchNearFirst(s, ix, iy, iz, F);
        if (M == WorleyDistance::Linear) {
            if (F[N - 1] < kSquaredLinearLimit) {
                for (double& f : F) f = std::sqrt(f);
            } else {
                for (double& f : F) f = kFar;
                SearchInOrder<M>(s, ix, iy, iz, F);
            }
        }
    } else {
        SearchInOrder<M>(s, ix, iy, iz, F);
    }
    for (int i = 0; i < N; ++i) out[i] = std::sqrt(F[i]) * kInverseDensity;
}

void WorleyScanCube(int xi, int yi, int zi, const double at[3], int order, double F[], int metric) {
    WithMetricAndOrder(metric, order, [&](auto m, auto n) {
        double list[n()];
        for (int i = 0; i < n(); ++i) list[i] = F[i];
        ScanCube<m()>(xi, yi, zi, at, list);
        for (int i = 0; i < n(); ++i) F[i] = list[i];
    });
}

void WorleySearch(const double at[3], int order, double F[], int metric) {
    WithMetricAndOrder(metric, order, [&](auto m, auto n) { Search<m(), n()>(at, F); });
}

}  // namespace
}  // namespace ostrel::kernels
