#include "noise/worley.h"

#include "noise/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using ostrel::NoiseParams;
using ostrel::WorleyDistance;

constexpr double kDensity = 0.39815;
constexpr double kUnscale = 2.5116162250408136;
constexpr double kFar = 999999.9;
constexpr int kMetrics = 6;

// Reference model of the cellular lattice, written out straight from its definition.
struct Feature {
    double x, y, z;
};

std::uint32_t Lcg(std::uint32_t v) { return v * 1402024253u + 586950981u; }

std::vector<Feature> CubeFeatures(int xi, int yi, int zi) {
    const std::uint32_t h = std::uint32_t(xi) * 702395077u + std::uint32_t(yi) * 915488749u +
                            std::uint32_t(zi) * 2120969693u;
    std::vector<Feature> out;
    std::uint32_t seed = Lcg(h);
    for (int k = 0; k < ostrel::WorleyPointCount[h >> 24]; ++k) {
        const std::uint32_t a = Lcg(seed), b = Lcg(a), c = Lcg(b);
        seed = Lcg(c);
        const double step = std::ldexp(1.0, -32), half = std::ldexp(1.0, -33);
        out.push_back({(a * step + xi) + half, (b * step + yi) + half, (c * step + zi) + half});
    }
    return out;
}

double MetricValue(int metric, const Feature& f, const double s[3]) {
    const double dx = f.x - s[0], dy = f.y - s[1], dz = f.z - s[2];
    const double ax = std::fabs(dx), ay = std::fabs(dy), az = std::fabs(dz);
    switch (metric) {
    case 1: return (dy * dy + dx * dx) + dz * dz;
    case 2: return (ay + ax) + az;
    case 3: return std::max({ay, ax, az});
    case 4: return std::pow((std::sqrt(ay) + std::sqrt(ax)) + std::sqrt(az), 2.0);
    case 5: return std::pow((std::pow(dy, 4.0) + std::pow(dx, 4.0)) + std::pow(dz, 4.0), 0.25);
    default: return std::sqrt((dy * dy + dx * dx) + dz * dz);
    }
}

void Insert(std::vector<double>& F, double d) {
    if (!(d < F.back())) return;
    auto at = std::upper_bound(F.begin(), F.end(), d);
    F.insert(at, d);
    F.pop_back();
}

// The search as the lattice defines it: own cube, then the neighbours nearest first while the
// n-th distance still reaches them. `cube` is the cube taken to hold s.
std::vector<double> PrunedSearch(const double s[3], const int cube[3], int order, int metric) {
    std::vector<double> F(order, kFar);
    auto scan = [&](int dx, int dy, int dz) {
        for (const Feature& f : CubeFeatures(cube[0] + dx, cube[1] + dy, cube[2] + dz)) Insert(F, MetricValue(metric, f, s));
    };
    const double fx = s[0] - cube[0], fy = s[1] - cube[1], fz = s[2] - cube[2];
    const double x2 = fx * fx, y2 = fy * fy, z2 = fz * fz;
    const double mx2 = (1 - fx) * (1 - fx), my2 = (1 - fy) * (1 - fy), mz2 = (1 - fz) * (1 - fz);
    struct Visit {
        int dx, dy, dz;
        double bound;
    };
    const Visit visits[] = {
        {-1, 0, 0, x2}, {0, -1, 0, y2}, {0, 0, -1, z2}, {1, 0, 0, mx2}, {0, 1, 0, my2}, {0, 0, 1, mz2},
        {-1, -1, 0, x2 + y2}, {-1, 0, -1, x2 + z2}, {0, -1, -1, y2 + z2}, {1, 1, 0, mx2 + my2},
        {1, 0, 1, mx2 + mz2}, {0, 1, 1, my2 + mz2}, {-1, 1, 0, x2 + my2}, {-1, 0, 1, x2 + mz2},
        {0, -1, 1, y2 + mz2}, {1, -1, 0, mx2 + y2}, {1, 0, -1, mx2 + z2}, {0, 1, -1, my2 + z2},
        {-1, -1, -1, x2 + y2 + z2}, {-1, -1, 1, x2 + y2 + mz2}, {-1, 1, -1, x2 + my2 + z2},
        {-1, 1, 1, x2 + my2 + mz2}, {1, -1, -1, mx2 + y2 + z2}, {1, -1, 1, mx2 + y2 + mz2},
        {1, 1, -1, mx2 + my2 + z2}, {1, 1, 1, mx2 + my2 + mz2},
    };
    scan(0, 0, 0);
    for (const Visit& v : visits)
        if (F.back() > v.bound) scan(v.dx, v.dy, v.dz);
    for (double& f : F) f = std::sqrt(f) * kUnscale;
    return F;
}

std::vector<double> Search(const double at[3], int order, int metric) {
    std::vector<double> F(order);
    ostrel::WorleySearch(at, order, F.data(), metric);
    return F;
}

// Points of float precision, as the noise map passes them.
std::vector<std::array<double, 3>> SamplePoints() {
    std::vector<std::array<double, 3>> points = {
        {0, 0, 0}, {0.5, -0.5, 0.25}, {-7.25, 3.5, 12.0}, {1000.125, -2000.5, 31.0}, {-1e5, 1e5, 0.75},
        // Far out, where feature point coordinates round.
        {3e6, -2.75e6, 5.5}, {2.625e6, 0.5, -2.640625e6}, {-6e8, 1.5e9, 2.5e7},
    };
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> coord(-60.0f, 60.0f);
    for (int i = 0; i < 300; ++i) {
        const float x = coord(rng), y = coord(rng), z = coord(rng);
        points.push_back({x, y, z});
    }
    return points;
}

TEST(WorleySearch, SquareMetricFindsTheExhaustiveNearestDistancesForEveryOrder) {
    for (const auto& at : SamplePoints()) {
        const double s[3] = {at[0] * kDensity, at[1] * kDensity, at[2] * kDensity};
        std::vector<double> all;
        const int c[3] = {int(std::floor(s[0])), int(std::floor(s[1])), int(std::floor(s[2]))};
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                for (int dz = -3; dz <= 3; ++dz)
                    for (const Feature& f : CubeFeatures(c[0] + dx, c[1] + dy, c[2] + dz))
                        all.push_back(MetricValue(1, f, s));
        std::sort(all.begin(), all.end());
        for (int order = 1; order <= 4; ++order) {
            const std::vector<double> F = Search(at.data(), order, 1);
            for (int i = 0; i < order; ++i)
                EXPECT_EQ(F[i], std::sqrt(all[i]) * kUnscale) << at[0] << " " << at[1] << " " << at[2] << " order " << order;
        }
    }
}

TEST(WorleySearch, EveryMetricVisitsTheNeighboursNearestFirstWhileTheyMayHoldACloserPoint) {
    // With squared-Euclidean bounds the other metrics can miss nearer points; the exact set of
    // scanned cubes, and so the order dependence, is part of the pattern.
    for (const auto& at : SamplePoints()) {
        const double s[3] = {at[0] * kDensity, at[1] * kDensity, at[2] * kDensity};
        const int cube[3] = {int(std::floor(s[0])), int(std::floor(s[1])), int(std::floor(s[2]))};
        for (int metric = 0; metric < kMetrics; ++metric)
            for (int order = 1; order <= 4; ++order) {
                const std::vector<double> expected = PrunedSearch(s, cube, order, metric);
                const std::vector<double> F = Search(at.data(), order, metric);
                for (int i = 0; i < order; ++i)
                    EXPECT_DOUBLE_EQ(F[i], expected[i]) << "metric " << metric << " order " << order << " at " << at[0];
            }
    }
}

TEST(WorleySearch, SparseNeighbourhoodsFollowTheLatticeOrderUnderLinear) {
    // Where fewer than four points lie within distance 1 of the scaled point, the Linear values
    // exceed some squared-Euclidean bounds and the neighbours' order decides what is found.
    // Such points are rare; look for them, and for those just short of it.
    std::mt19937 rng(20240703);
    std::uniform_real_distribution<float> coord(-2000.0f, 2000.0f);
    int sparse = 0, nearlySparse = 0;
    for (int i = 0; i < 40000 && sparse < 40; ++i) {
        const double at[3] = {coord(rng), coord(rng), coord(rng)};
        const double s[3] = {at[0] * kDensity, at[1] * kDensity, at[2] * kDensity};
        const int cube[3] = {int(std::floor(s[0])), int(std::floor(s[1])), int(std::floor(s[2]))};
        const std::vector<double> expected = PrunedSearch(s, cube, 4, 0);
        const double fourth = std::pow(expected[3] / kUnscale, 2.0);  // the Euclidean distance
        if (fourth < 0.9) continue;
        (fourth < 1.0 ? nearlySparse : sparse) += 1;
        const std::vector<double> F = Search(at, 4, 0);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(F[k], expected[k]) << at[0] << " " << at[1] << " " << at[2];
    }
    EXPECT_GT(sparse, 0);
    EXPECT_GT(nearlySparse, 0);
}

TEST(WorleySearch, NegativeWholeScaledCoordinateBelongsToTheCubeBelow) {
    // A point whose scaled x is exactly -2: its cube is -3 (local coordinate 1), not -2.
    double x = -2.0 / kDensity;
    for (int k = 0; k < 64 && x * kDensity != -2.0; ++k) x = std::nextafter(x, x * kDensity < -2.0 ? 0.0 : -10.0);
    ASSERT_EQ(x * kDensity, -2.0) << "no double scales to exactly -2";

    // Find a point where the choice of cube changes what an order-4 search finds, so the
    // expectation can tell the two apart.
    int distinguishing = 0;
    for (int metric : {2, 4})
        for (int i = 0; i < 400; ++i) {
            const double at[3] = {x, 0.37 * i - 40.0, 0.53 * i + 3.0};
            const double s[3] = {at[0] * kDensity, at[1] * kDensity, at[2] * kDensity};
            ASSERT_EQ(s[0], -2.0);
            const int below[3] = {-3, int(std::floor(s[1])), int(std::floor(s[2]))};
            const int above[3] = {-2, below[1], below[2]};
            const std::vector<double> expected = PrunedSearch(s, below, 4, metric);
            if (expected == PrunedSearch(s, above, 4, metric)) continue;
            ++distinguishing;
            const std::vector<double> F = Search(at, 4, metric);
            for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(F[k], expected[k]) << "metric " << metric << " y " << at[1];
        }
    EXPECT_GT(distinguishing, 0);
}

TEST(WorleyScanCube, MergesACubesFeaturePointsUnderEachMetric) {
    // A cube with five points, more than the longest list holds.
    int xi = 0;
    while (CubeFeatures(xi, 1, -1).size() < 5) ++xi;
    const double s[3] = {xi + 0.3, 1.6, -0.2};
    const std::vector<Feature> features = CubeFeatures(xi, 1, -1);
    for (int metric : {0, 1, 2, 3, 4, 5, 6, -1, 1000}) {
        std::vector<double> expected;
        for (const Feature& f : features) expected.push_back(MetricValue(metric, f, s));
        std::sort(expected.begin(), expected.end());
        double F[4] = {kFar, kFar, kFar, kFar};
        ostrel::WorleyScanCube(xi, 1, -1, s, 4, F, metric);
        for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(F[i], expected[i]) << "metric " << metric << " slot " << i;
    }
}

TEST(WorleyScanCube, KeepsEqualDistancesAsSeparateEntries) {
    int xi = 0;
    while (CubeFeatures(xi, 0, 0).size() < 2) ++xi;
    const double s[3] = {xi + 0.5, 0.5, 0.5};
    double F[2] = {kFar, kFar};
    ostrel::WorleyScanCube(xi, 0, 0, s, 2, F, 1);
    const double nearest = F[0];
    ASSERT_LT(nearest, F[1]);
    // Scanning the cube again finds the nearest point a second time: the tie takes the slot
    // after it and the former second distance drops out.
    ostrel::WorleyScanCube(xi, 0, 0, s, 2, F, 1);
    EXPECT_EQ(F[0], nearest);
    EXPECT_EQ(F[1], nearest);
}

TEST(WorleyNoise, OrderFollowsTheHighestWeightAboveTheDeadBand) {
    struct Case {
        float w1, w2, w3, w4;
        int order;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 1},
        {1, 0.0001f, -0.0001f, 0.0001f, 1},  // exactly ±0.0001 counts as zero
        {1, 0.5f, 0, 0, 2},
        {0.3f, -0.2f, 0.0001f, 0, 2},
        {1, 0, -0.00011f, 0, 3},
        {1, 0, 0, 0.0002f, 4},  // F4 is searched although F2 and F3 weigh nothing
        {0, 0, 0, -0.5f, 4},
    };
    for (const auto& at : SamplePoints()) {
        // Exact: every sample point is a float.
        const Point3 p{float(at[0]), float(at[1]), float(at[2])};
        const double* pd = at.data();
        for (const Case& c : cases) {
            NoiseParams params;
            params.worleyDistance = static_cast<int>(WorleyDistance::Square);
            params.worleySpread = 3.0f;
            params.wF1 = c.w1, params.wF2 = c.w2, params.wF3 = c.w3, params.wF4 = c.w4;
            const std::vector<double> F = Search(pd, 4, 1);
            const float f[4] = {float(F[0]), float(F[1]), float(F[2]), float(F[3])};
            const float w[4] = {c.w1, c.w2, c.w3, c.w4};
            const float pair = c.order == 1 ? f[0] * w[0] : f[0] * w[0] + f[1] * w[1];
            const float sum = c.order <= 2   ? pair
                              : c.order == 3 ? pair + f[2] * w[2]
                                             : pair + (f[2] * w[2] + f[3] * w[3]);
            EXPECT_EQ(ostrel::WorleyNoise(p, params), (sum / 3.0f) * 2.0f - 1.0f)
                << "weights " << c.w1 << " " << c.w2 << " " << c.w3 << " " << c.w4;
        }
    }
}

TEST(WorleyNoise, SquareMetricMeasuresInTheUnitsOfThePoint) {
    // The nearest feature point of the cube around the origin, in unscaled units.
    NoiseParams params;
    params.worleyDistance = static_cast<int>(WorleyDistance::Square);
    params.worleySpread = 2.0f;  // (d / 2)·2 − 1 = d − 1
    const Point3 p(0.1f, 0.2f, 0.3f);
    const double s[3] = {0.1f * kDensity, 0.2f * kDensity, 0.3f * kDensity};
    double nearest = kFar;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            for (int dz = -2; dz <= 2; ++dz)
                for (const Feature& f : CubeFeatures(dx, dy, dz)) {
                    const double d = std::sqrt(std::pow(f.x - s[0], 2) + std::pow(f.y - s[1], 2) + std::pow(f.z - s[2], 2));
                    nearest = std::min(nearest, d / kDensity);
                }
    EXPECT_NEAR(ostrel::WorleyNoise(p, params), float(nearest) - 1.0f, 1e-5f);
}

}  // namespace
