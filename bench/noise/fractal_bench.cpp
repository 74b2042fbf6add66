// Cost per call of Worley noise and of every fractal sum at 8 levels, with libnoise's Perlin
// (8 octaves) and Voronoi modules over the same points.
#include <benchmark/benchmark.h>

#include <libnoise/noise.h>

#include "noise/fractal.h"
#include "noise/noise_params.h"
#include "noise/worley.h"
#include "points.h"

namespace {

// A footprint small enough that every one of the 8 octaves is evaluated: the twins' worst case.
constexpr float kNearWidth = 0.01f;

using bench::Point4;

// Drops w; everything measured in these benchmarks is three-dimensional.
Point3 P3(const Point4& p) { return Point3(p.x, p.y, p.z); }

// The record shared by the Worley runs and the sums, so that they differ only in what their
// callers change.
ostrel::NoiseParams Settings(int order) {
    ostrel::NoiseParams params;  // Perlin 3D, a new map's fractal settings
    params.levels = 8.0f;
    // Order 4 alone gives wF4 a weight; the sums pass order 1 and so leave it at 0.
    params.wF4 = order == 4 ? 0.25f : 0.0f;
    params.noiseFunction = static_cast<int>(ostrel::NoiseFunction::Perlin3D);
    return params;
}

// The metric is set after Settings, which leaves it at its default. The lambda captures the record
// by reference, which holds because Run finishes before params goes out of scope.
void Worley(benchmark::State& s, int order, ostrel::WorleyDistance metric) {
    ostrel::NoiseParams params = Settings(order);
    params.worleyDistance = static_cast<int>(metric);
    bench::Run(s, [&](const Point4& p) { return ostrel::WorleyNoise(P3(p), params); });
}

using Plain = float (*)(Point3, const ostrel::NoiseParams&);
using Filtered = float (*)(Point3, float, const ostrel::NoiseParams&);

// The sum arrives as a function pointer, so one body serves all of them and each bears the same
// call overhead.
void Sum(benchmark::State& s, Plain sum) {
    const ostrel::NoiseParams params = Settings(1);
    bench::Run(s, [&](const Point4& p) { return sum(P3(p), params); });
}
// Same record as in Sum, plus the footprint width, so a filtered time can be set against its plain
// twin.
void FilteredSum(benchmark::State& s, Filtered sum) {
    const ostrel::NoiseParams params = Settings(1);
    bench::Run(s, [&](const Point4& p) { return sum(P3(p), kNearWidth, params); });
}

void BM_LibnoisePerlin8(benchmark::State& s) {
    noise::module::Perlin perlin;
    // libnoise defaults to 6 octaves; 8 matches the levels in Settings.
    perlin.SetOctaveCount(8);
    bench::Run(s, [&](const Point4& p) { return perlin.GetValue(p.x, p.y, p.z); });
}
// libnoise searches the 5 x 5 x 5 = 125 unit cells around the point for the nearest seed, which is
// the work to hold against the Worley runs.
void BM_LibnoiseVoronoi(benchmark::State& s) {
    const noise::module::Voronoi voronoi;
    bench::Run(s, [&](const Point4& p) { return voronoi.GetValue(p.x, p.y, p.z); });
}

}  // namespace

BENCHMARK_CAPTURE(Worley, Order1Linear, 1, ostrel::WorleyDistance::Linear);
BENCHMARK_CAPTURE(Worley, Order1Square, 1, ostrel::WorleyDistance::Square);
BENCHMARK_CAPTURE(Worley, Order4Linear, 4, ostrel::WorleyDistance::Linear);
BENCHMARK_CAPTURE(Worley, Order4Square, 4, ostrel::WorleyDistance::Square);
BENCHMARK(BM_LibnoiseVoronoi);
// Seven plain sums run here but only six filtered ones below: HeteroTerrain has no filtered run.
BENCHMARK_CAPTURE(Sum, Fractal, ostrel::Fractal);
BENCHMARK_CAPTURE(Sum, Turbulence, ostrel::Turbulence);
BENCHMARK_CAPTURE(Sum, FBm, ostrel::FBm);
BENCHMARK_CAPTURE(Sum, FBmTurbulence, ostrel::FBmTurbulence);
BENCHMARK_CAPTURE(Sum, HeteroTerrain, ostrel::HeteroTerrain);
BENCHMARK_CAPTURE(Sum, HybridMultiFractal, ostrel::HybridMultiFractal);
BENCHMARK_CAPTURE(Sum, RidgedMultiFractal, ostrel::RidgedMultiFractal);
BENCHMARK_CAPTURE(FilteredSum, FractalFiltered, ostrel::FractalFiltered);
BENCHMARK_CAPTURE(FilteredSum, TurbulenceFiltered, ostrel::TurbulenceFiltered);
BENCHMARK_CAPTURE(FilteredSum, FBmFiltered, ostrel::FBmFiltered);
BENCHMARK_CAPTURE(FilteredSum, FBmTurbulenceFiltered, ostrel::FBmTurbulenceFiltered);
BENCHMARK_CAPTURE(FilteredSum, HybridMultiFractalFiltered, ostrel::HybridMultiFractalFiltered);
BENCHMARK_CAPTURE(FilteredSum, RidgedMultiFractalFiltered, ostrel::RidgedMultiFractalFiltered);
BENCHMARK(BM_LibnoisePerlin8);
