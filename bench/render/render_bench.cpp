// Samples per second of EvalColor rendering 512x512 on the plane, on 1, 2, 4, 8 threads and every
// core, with the scaling efficiency against one thread: rate / (threads x one thread's rate).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "app/render/renderer.h"
#include "framework/class_list.h"
#include "host/paramblock.h"
#include "render/uv_map.h"

namespace {

constexpr int kSide = 512;

// The noise map on its effective defaults once the module offers it, else the checker test map.
Texmap& BenchMap(const char*& name) {
  static ReferenceTarget* noise = ostrel::ClassDescAt(0) ? ostrel::ClassDescAt(0)->Create(FALSE) : nullptr;
  static UVMap checker(UVMap::Pattern::Checker);
  name = noise ? "OstrelNoise defaults" : "checker test map";
  return noise ? static_cast<Texmap&>(*noise) : checker;
}

double oneThreadRate = 0.0;

void BM_EvalColorPlane(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  const char* name = nullptr;
  Texmap& map = BenchMap(name);
  ostrel::render::RenderOptions options;
  options.setup.width = options.setup.height = kSide;
  options.threads = threads;

  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ostrel::render::Image image = ostrel::render::Render(map, options);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double samples = static_cast<double>(kSide) * kSide * static_cast<double>(state.iterations());
  const double rate = samples / seconds;
  if (threads == 1) oneThreadRate = rate;
  state.SetLabel(name);
  state.counters["samples/s"] = rate;
  if (oneThreadRate > 0.0) state.counters["efficiency"] = rate / (threads * oneThreadRate);
}

BENCHMARK(BM_EvalColorPlane)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(8)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->ArgName("threads")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
