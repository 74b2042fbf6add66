// Cost per call of every basis noise, with libnoise's and glm's gradient and simplex noise over
// the same points.
#include <benchmark/benchmark.h>

#include <glm/gtc/noise.hpp>
#include <libnoise/noise.h>

#include <array>
#include <random>

#include "noise/bandlimited.h"
#include "noise/lattice.h"

namespace {

constexpr int kPoints = 4096;
// Width at which the band-limited noises evaluate the noise and scale it down.
constexpr float kMidWidth = 2.0f;

struct Point4 {
    float x, y, z, w;
};

// Fixed pseudo-random points over many cells, negative ones included, so that branch
// predictors and caches see what a render sees rather than one repeated cell.
const std::array<Point4, kPoints>& Points() {
    static const auto points = [] {
        std::array<Point4, kPoints> result{};
        std::mt19937 generator(20240517u);
        std::uniform_real_distribution<float> coordinate(-300.0f, 300.0f);
        for (auto& p : result) p = {coordinate(generator), coordinate(generator), coordinate(generator), coordinate(generator)};
        return result;
    }();
    return points;
}

template <class Noise>
void Run(benchmark::State& state, Noise noise) {
    const auto& points = Points();
    for (auto _ : state) {
        for (const Point4& p : points) benchmark::DoNotOptimize(noise(p));
    }
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Perlin2D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Perlin2D(p.x, p.y); }); }
void BM_Perlin3D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Perlin3D(p.x, p.y, p.z); }); }
void BM_Perlin4D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Perlin4D(p.x, p.y, p.z, p.w); }); }
void BM_Simplex1D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Simplex1D(p.x); }); }
void BM_Simplex2D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Simplex2D(p.x, p.y); }); }
void BM_Simplex3D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Simplex3D(p.x, p.y, p.z); }); }
void BM_Simplex4D(benchmark::State& s) { Run(s, [](const Point4& p) { return ostrel::Simplex4D(p.x, p.y, p.z, p.w); }); }

void BM_Perlin2DFiltered(benchmark::State& s) {
    Run(s, [](const Point4& p) { return ostrel::Perlin2DFiltered(p.x, p.y, kMidWidth); });
}
void BM_Perlin3DFiltered(benchmark::State& s) {
    Run(s, [](const Point4& p) { return ostrel::Perlin3DFiltered(p.x, p.y, p.z, kMidWidth); });
}
void BM_Perlin4DFiltered(benchmark::State& s) {
    Run(s, [](const Point4& p) { return ostrel::Perlin4DFiltered(p.x, p.y, p.z, p.w, kMidWidth); });
}
void BM_Simplex2DFiltered(benchmark::State& s) {
    Run(s, [](const Point4& p) { return ostrel::Simplex2DFiltered(p.x, p.y, kMidWidth); });
}
void BM_Simplex3DFiltered(benchmark::State& s) {
    Run(s, [](const Point4& p) { return ostrel::Simplex3DFiltered(p.x, p.y, p.z, kMidWidth); });
}
void BM_Simplex4DFiltered(benchmark::State& s) {
    Run(s, [](const Point4& p) { return ostrel::Simplex4DFiltered(p.x, p.y, p.z, p.w, kMidWidth); });
}

void BM_LibnoiseGradientCoherent3D(benchmark::State& s) {
    Run(s, [](const Point4& p) { return noise::GradientCoherentNoise3D(p.x, p.y, p.z, 0, noise::QUALITY_BEST); });
}
void BM_GlmPerlin3D(benchmark::State& s) {
    Run(s, [](const Point4& p) { return glm::perlin(glm::vec3(p.x, p.y, p.z)); });
}
void BM_GlmSimplex3D(benchmark::State& s) {
    Run(s, [](const Point4& p) { return glm::simplex(glm::vec3(p.x, p.y, p.z)); });
}
void BM_GlmSimplex4D(benchmark::State& s) {
    Run(s, [](const Point4& p) { return glm::simplex(glm::vec4(p.x, p.y, p.z, p.w)); });
}

}  // namespace

BENCHMARK(BM_Perlin2D);
BENCHMARK(BM_Perlin3D);
BENCHMARK(BM_Perlin4D);
BENCHMARK(BM_Simplex1D);
BENCHMARK(BM_Simplex2D);
BENCHMARK(BM_Simplex3D);
BENCHMARK(BM_Simplex4D);
BENCHMARK(BM_Perlin2DFiltered);
BENCHMARK(BM_Perlin3DFiltered);
BENCHMARK(BM_Perlin4DFiltered);
BENCHMARK(BM_Simplex2DFiltered);
BENCHMARK(BM_Simplex3DFiltered);
BENCHMARK(BM_Simplex4DFiltered);
BENCHMARK(BM_LibnoiseGradientCoherent3D);
BENCHMARK(BM_GlmPerlin3D);
BENCHMARK(BM_GlmSimplex3D);
BENCHMARK(BM_GlmSimplex4D);
