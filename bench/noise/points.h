// The benchmarks' fixed pseudo-random points, over many cells and negative ones included, so that
// branch predictors and caches see what a render sees rather than one repeated cell.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace bench {

constexpr int kPoints = 4096;

struct Point4 {
    float x, y, z, w;
};

inline const std::array<Point4, kPoints>& Points() {
    static const auto points = [] {
        std::array<Point4, kPoints> result{};
        std::mt19937 generator(20240517u);
        std::uniform_real_distribution<float> coordinate(-300.0f, 300.0f);
        for (auto& p : result) p = {coordinate(generator), coordinate(generator), coordinate(generator), coordinate(generator)};
        return result;
    }();
    return points;
}

// ns per call of `noise` over all points, as the counter per_call.
template <class Noise>
void Run(benchmark::State& state, Noise noise) {
    const auto& points = Points();
    for (auto _ : state) {
        for (const Point4& p : points) benchmark::DoNotOptimize(noise(p));
    }
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPoints,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace bench
