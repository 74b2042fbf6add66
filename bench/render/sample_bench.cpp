// One shading sample of the noise map on its defaults, as the renderer takes it (the context moved
// to the sample, then EvalColor), against EvalNoise alone at the same points with the same record:
// what the sample costs beyond its noise. The plane and the sphere, at 4096 image positions on a
// regular grid over a 512x512 render (the sphere's misses left out). "ratio" is the sample's time
// over the noise's from the run just before it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

#include "framework/class_list.h"
#include "host/render_context.h"
#include "maps/noise_map.h"
#include "noise/noise_eval.h"

namespace {

constexpr int kSide = 512;
constexpr int kGridStep = 8;

struct Samples {
  RenderView view;
  std::vector<Point2> positions;  // image positions whose ray meets the object
  std::vector<Point3> noisePoints;  // the noise's point at each of them
  ostrel::NoiseParams params;
  ostrel::OstrelNoise* map = nullptr;

  explicit Samples(const RenderSetup& setup) : view(setup) {
    map = static_cast<ostrel::OstrelNoise*>(ostrel::ClassDescAt(0)->Create(FALSE));
    Interval valid = FOREVER;
    map->Update(setup.time, valid);
    RenderContext sc(view);
    for (int y = kGridStep / 2; y < kSide; y += kGridStep) {
      for (int x = kGridStep / 2; x < kSide; x += kGridStep) {
        const Point2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        if (!sc.MoveTo(at.x, at.y)) continue;
        // The map's own way from the context to the noise: the mapping, the size, the UVW mode.
        Point3 p;
        map->xyz.GetPoint(sc, p);
        p *= 1.0f / map->size;
        ostrel::ApplyUVWMode(p, map->UVWdistortion);
        positions.push_back(at);
        noisePoints.push_back(p);
        params = map->GetNoiseParams(sc);
      }
    }
  }
};

Samples& SamplesOn(RenderGeometry geometry) {
  static std::map<RenderGeometry, Samples> all;
  auto found = all.find(geometry);
  if (found == all.end()) {
    RenderSetup setup;
    setup.geometry = geometry;
    setup.width = setup.height = kSide;
    found = all.emplace(geometry, setup).first;
  }
  return found->second;
}

std::map<RenderGeometry, double> noiseSeconds;  // per point, from the last EvalNoise run

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double SecondsPerItem(const benchmark::State& state, std::size_t items, double seconds) {
  return seconds / (static_cast<double>(state.iterations()) * static_cast<double>(items));
}

void BM_EvalNoise(benchmark::State& state, RenderGeometry geometry) {
  Samples& s = SamplesOn(geometry);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    for (const Point3& p : s.noisePoints) benchmark::DoNotOptimize(ostrel::EvalNoise(p, s.params));
  noiseSeconds[geometry] = SecondsPerItem(state, s.noisePoints.size(), Since(start));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.noisePoints.size()));
}

void BM_Sample(benchmark::State& state, RenderGeometry geometry) {
  Samples& s = SamplesOn(geometry);
  RenderContext sc(s.view);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (const Point2& at : s.positions) {
      sc.MoveTo(at.x, at.y);
      benchmark::DoNotOptimize(s.map->EvalColor(sc));
    }
  }
  const double seconds = SecondsPerItem(state, s.positions.size(), Since(start));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.positions.size()));
  if (noiseSeconds[geometry] > 0.0) state.counters["ratio"] = seconds / noiseSeconds[geometry];
}

BENCHMARK_CAPTURE(BM_EvalNoise, plane, RenderGeometry::Plane);
BENCHMARK_CAPTURE(BM_Sample, plane, RenderGeometry::Plane);
BENCHMARK_CAPTURE(BM_EvalNoise, sphere, RenderGeometry::Sphere);
BENCHMARK_CAPTURE(BM_Sample, sphere, RenderGeometry::Sphere);

}  // namespace
