#include "noise/worley.h"

#include "noise/lattice.h"
#include "noise/tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace ostrel {
namespace {

// Scales space so that the lattice holds the mean of 2.6 points per cube where the metric expects
// them; the inverse (the double nearest to 1 / 0.39815) brings distances back.
constexpr double kDensity = 0.39815;
constexpr double kInverseDensity = 2.5116162250408136;
// Distance of a slot that no feature point has filled yet.
constexpr double kFar = 999999.9;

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

// The metric value of a feature point. Linear, the square root of Square, is taken in ScanCube,
// and only for the points that may enter the list.
template <WorleyDistance M>
double Distance(double dx, double dy, double dz) {
    if constexpr (M == WorleyDistance::Square) {
        return (dy * dy + dx * dx) + dz * dz;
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

// The cube's linear congruential generator, v -> kMul·v + kAdd in wrapping 32-bit arithmetic.
// Each feature point takes four steps from the seed (x, y, z and the next seed); Jump<k> takes k
// steps at once, exactly, so the four need not wait on one another.
constexpr std::uint32_t kMul = 1402024253u, kAdd = 586950981u;
struct Jump {
    std::uint32_t mul, add;
};
constexpr Jump Steps(int k) {
    Jump j{1u, 0u};
    for (int i = 0; i < k; ++i) j = {kMul * j.mul, kMul * j.add + kAdd};
    return j;
}
template <int K>
constexpr std::uint32_t Step(std::uint32_t v) {
    constexpr Jump j = Steps(K);
    return j.mul * v + j.add;
}

// Sorted insertion of d into F[0 .. order - 1], the last entry dropping out; d enters only when
// below F[order - 1], after any equal entries. Written without branches: whether a point is near
// enough is unpredictable, and a wrong guess costs more than the few comparisons.
template <int N>
void Insert(double d, double (&F)[N]) {
    for (int i = N - 1; i > 0; --i) F[i] = d < F[i - 1] ? F[i - 1] : (d < F[i] ? d : F[i]);
    F[0] = d < F[0] ? d : F[0];
}

// Below this magnitude of the scaled point every feature point's coordinates are exact and the
// rounding errors of distances and bounds lie far below kSlack, so a test made with kSlack to
// spare decides as the exact one would.
constexpr double kExactRange = 0x1p20;
constexpr double kSlack = 1e-9;

bool InExactRange(const double s[3]) {
    return std::fabs(s[0]) < kExactRange && std::fabs(s[1]) < kExactRange && std::fabs(s[2]) < kExactRange;
}

// The least squared Euclidean distance at which a Linear value of `nth` can no longer enter the
// list. A Linear value is a Euclidean distance while the search's bounds are squared ones, so the
// search visits many cubes, and meets many points, that cannot enter the list: those are skipped,
// which changes no result.
double LinearReach(double nth, bool exact) {
    return exact ? (nth + kSlack) * (nth + kSlack) : std::numeric_limits<double>::infinity();
}

// Inlined into every visit of the unrolled search, where the short list stays in registers.
template <WorleyDistance M, int N>
[[gnu::always_inline]] inline void ScanCube(int xi, int yi, int zi, const double s[3], bool exact, double (&F)[N]) {
    const std::uint32_t h = 702395077u * static_cast<std::uint32_t>(xi) +
                            915488749u * static_cast<std::uint32_t>(yi) +
                            2120969693u * static_cast<std::uint32_t>(zi);
    const double reach = LinearReach(F[N - 1], exact);  // F[N - 1] only falls during the scan
    std::uint32_t seed = Step<1>(h);
    for (int count = WorleyPointCount[h >> 24]; count > 0; --count) {
        const std::uint32_t a = Step<1>(seed), b = Step<2>(seed), c = Step<3>(seed);
        seed = Step<4>(seed);
        // Half a step of 2^-32 keeps every point strictly inside its cube.
        const double dx = ((a * 0x1p-32 + xi) + 0x1p-33) - s[0];
        const double dy = ((b * 0x1p-32 + yi) + 0x1p-33) - s[1];
        const double dz = ((c * 0x1p-32 + zi) + 0x1p-33) - s[2];
        if constexpr (M == WorleyDistance::Linear) {
            const double squared = Distance<WorleyDistance::Square>(dx, dy, dz);
            if (squared < reach) Insert(std::sqrt(squared), F);
        } else {
            Insert(Distance<M>(dx, dy, dz), F);
        }
    }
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

template <WorleyDistance M, int N>
void Search(const double at[3], double out[]) {
    double F[N];
    for (double& f : F) f = kFar;
    const double s[3] = {at[0] * kDensity, at[1] * kDensity, at[2] * kDensity};
    const bool exact = InExactRange(s);
    const int ix = FastFloor(s[0]), iy = FastFloor(s[1]), iz = FastFloor(s[2]);
    ScanCube<M>(ix, iy, iz, s, exact, F);

    // Squared distance from s to the cube's lower and upper face on each axis; a neighbour's bound
    // sums those of the axes it steps along (the squared Euclidean distance to that cube, whatever
    // the metric). Adding the 0 of an axis it does not step along is exact.
    const double fx = s[0] - ix, fy = s[1] - iy, fz = s[2] - iz;
    const double faces[3][3] = {
        {fx * fx, 0.0, (1.0 - fx) * (1.0 - fx)},
        {fy * fy, 0.0, (1.0 - fy) * (1.0 - fy)},
        {fz * fz, 0.0, (1.0 - fz) * (1.0 - fz)},
    };
    // Unrolled, each bound is a sum of registers and each test its own well-placed branch.
#pragma GCC unroll 26
    for (const Offset& n : kNeighbours) {
        const double bound = (faces[0][n.dx + 1] + faces[1][n.dy + 1]) + faces[2][n.dz + 1];
        if (!(F[N - 1] > bound)) continue;
        if (M == WorleyDistance::Linear && !(LinearReach(F[N - 1], exact) > bound)) continue;
        ScanCube<M>(Neighbour(ix, n.dx), Neighbour(iy, n.dy), Neighbour(iz, n.dz), s, exact, F);
    }
    for (int i = 0; i < N; ++i) out[i] = std::sqrt(F[i]) * kInverseDensity;
}

// A weight counts only beyond ±0.0001, so a weight left at a tiny value costs no deeper search.
bool Weighs(float w) { return w > 0.0001f || w < -0.0001f; }

}  // namespace

void WorleyScanCube(int xi, int yi, int zi, const double at[3], int order, double F[], int metric) {
    WithMetricAndOrder(metric, order, [&](auto m, auto n) {
        double list[n()];
        std::copy_n(F, n(), list);
        ScanCube<m()>(xi, yi, zi, at, InExactRange(at), list);
        std::copy_n(list, n(), F);
    });
}

void WorleySearch(const double at[3], int order, double F[], int metric) {
    WithMetricAndOrder(metric, order, [&](auto m, auto n) { Search<m(), n()>(at, F); });
}

float WorleyNoise(const Point3& p, const NoiseParams& params) {
    const int order = Weighs(params.wF4) ? 4 : Weighs(params.wF3) ? 3 : Weighs(params.wF2) ? 2 : 1;
    const double at[3] = {p.x, p.y, p.z};
    double F[4];
    WorleySearch(at, order, F, params.worleyDistance);

    const float f1 = static_cast<float>(F[0]) * params.wF1;
    float sum = f1;
    if (order == 2) {
        sum = f1 + static_cast<float>(F[1]) * params.wF2;
    } else if (order == 3) {
        sum = (f1 + static_cast<float>(F[1]) * params.wF2) + static_cast<float>(F[2]) * params.wF3;
    } else if (order == 4) {
        sum = (f1 + static_cast<float>(F[1]) * params.wF2) +
              (static_cast<float>(F[2]) * params.wF3 + static_cast<float>(F[3]) * params.wF4);
    }
    return (sum / params.worleySpread) * 2.0f - 1.0f;
}

}  // namespace ostrel
