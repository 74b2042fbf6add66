#include "noise/worley.h"

#include "noise/lattice.h"
#include "noise/tables.h"

#include <cmath>
#include <cstdint>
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

// Runs f with the metric as a compile-time constant, so the per-point distance has no branch.
template <class F>
void WithMetric(int metric, F&& f) {
    switch (static_cast<WorleyDistance>(metric)) {
    case WorleyDistance::Square: return f(Metric<WorleyDistance::Square>{});
    case WorleyDistance::Manhattan: return f(Metric<WorleyDistance::Manhattan>{});
    case WorleyDistance::Chebychev: return f(Metric<WorleyDistance::Chebychev>{});
    case WorleyDistance::Minkovsky05: return f(Metric<WorleyDistance::Minkovsky05>{});
    case WorleyDistance::Minkovsky4: return f(Metric<WorleyDistance::Minkovsky4>{});
    default: return f(Metric<WorleyDistance::Linear>{});  // also any damaged value
    }
}

template <WorleyDistance M>
double Distance(double dx, double dy, double dz) {
    if constexpr (M == WorleyDistance::Linear) {
        return std::sqrt((dy * dy + dx * dx) + dz * dz);
    } else if constexpr (M == WorleyDistance::Square) {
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

// One step of the cube's linear congruential generator.
constexpr std::uint32_t Next(std::uint32_t v) { return 1402024253u * v + 586950981u; }

template <WorleyDistance M>
void ScanCube(int xi, int yi, int zi, const double s[3], int order, double F[]) {
    const std::uint32_t h = 702395077u * static_cast<std::uint32_t>(xi) +
                            915488749u * static_cast<std::uint32_t>(yi) +
                            2120969693u * static_cast<std::uint32_t>(zi);
    std::uint32_t seed = Next(h);
    for (int count = WorleyPointCount[h >> 24]; count > 0; --count) {
        const std::uint32_t a = Next(seed), b = Next(a), c = Next(b);
        seed = Next(c);
        // Half a step of 2^-32 keeps every point strictly inside its cube.
        const double dx = ((a * 0x1p-32 + xi) + 0x1p-33) - s[0];
        const double dy = ((b * 0x1p-32 + yi) + 0x1p-33) - s[1];
        const double dz = ((c * 0x1p-32 + zi) + 0x1p-33) - s[2];
        const double d = Distance<M>(dx, dy, dz);
        if (!(d < F[order - 1])) continue;
        // Equal distances keep their order of discovery; the last entry drops out.
        int i = order - 1;
        for (; i > 0 && d < F[i - 1]; --i) F[i] = F[i - 1];
        F[i] = d;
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

template <WorleyDistance M>
void Search(const double at[3], int order, double F[]) {
    for (int i = 0; i < order; ++i) F[i] = kFar;
    const double s[3] = {at[0] * kDensity, at[1] * kDensity, at[2] * kDensity};
    const int ix = FastFloor(s[0]), iy = FastFloor(s[1]), iz = FastFloor(s[2]);
    ScanCube<M>(ix, iy, iz, s, order, F);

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
        if (F[order - 1] > bound)
            ScanCube<M>(Neighbour(ix, n.dx), Neighbour(iy, n.dy), Neighbour(iz, n.dz), s, order, F);
    }
    for (int i = 0; i < order; ++i) F[i] = std::sqrt(F[i]) * kInverseDensity;
}

// A weight counts only beyond ±0.0001, so a weight left at a tiny value costs no deeper search.
bool Weighs(float w) { return w > 0.0001f || w < -0.0001f; }

}  // namespace

void WorleyScanCube(int xi, int yi, int zi, const double at[3], int order, double F[], int metric) {
    WithMetric(metric, [&](auto m) { ScanCube<decltype(m)::value>(xi, yi, zi, at, order, F); });
}

void WorleySearch(const double at[3], int order, double F[], int metric) {
    WithMetric(metric, [&](auto m) { Search<decltype(m)::value>(at, order, F); });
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
