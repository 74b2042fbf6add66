// Samples per second of the noise map's EvalColor rendering 512x512 on the plane, on 1, 2, 4, 8
// threads and every core, with the scaling efficiency against one thread:
// rate / (threads x one thread's rate).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "app/render/renderer.h"
#include "framework/class_list.h"
#include "host/paramblock.h"
#include "maps/noise_map.h"

namespace {

// One iteration renders 512 x 512 = 262144 samples, the figure the rate is built from.
constexpr int kSide = 512;

enum class Setting { Defaults, Worley, FBm8 };

// A new noise map, with the setting's parameters changed from its effective defaults.
Texmap& BenchMap(Setting setting) {
  // Maps are kept for the whole process, one per setting, so every thread count renders the same
  // object.
  static std::map<Setting, ReferenceTarget*> maps;
  // A reference into the table: a missing entry is inserted as null, and the assignment below
  // fills it in place.
  ReferenceTarget*& map = maps[setting];
  if (!map) {
    map = ostrel::ClassDescAt(0)->Create(FALSE);
    IParamBlock2* pb = static_cast<Texmap*>(map)->GetParamBlockByID(ostrel::noise_main_block);
    if (setting == Setting::Worley)
      pb->SetValue(ostrel::noise_main::noise_function, 0, static_cast<int>(ostrel::NoiseFunction::Worley));
    if (setting == Setting::FBm8) {
      pb->SetValue(ostrel::noise_main::fractalType, 0, static_cast<int>(ostrel::FractalType::FBm));
      pb->SetValue(ostrel::noise_main::levels, 0, 8.0f);
    }
  }
  return *static_cast<Texmap*>(map);
}

// Filled by the one-thread run of each setting, which must therefore come before the runs with
// more threads.
std::map<Setting, double> oneThreadRate;

void BM_EvalColorPlane(benchmark::State& state, Setting setting) {
  const int threads = static_cast<int>(state.range(0));
  Texmap& map = BenchMap(setting);
  ostrel::render::RenderOptions options;
  options.setup.width = options.setup.height = kSide;
  options.threads = threads;

  // Wall time is taken by hand, since the rate is needed inside this function to work out the
  // efficiency.
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ostrel::render::Image image = ostrel::render::Render(map, options);
    benchmark::DoNotOptimize(image.pixels.get());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double rate = static_cast<double>(kSide) * kSide * static_cast<double>(state.iterations()) / seconds;
  if (threads == 1) oneThreadRate[setting] = rate;
  state.counters["samples/s"] = rate;
  // Without a one-thread run the lookup yields 0 and the counter is left out. With 10 million
  // samples/s on one thread and 36 million on four, the efficiency is 36 / (4 x 10) = 0.9.
  if (oneThreadRate[setting] > 0.0) state.counters["efficiency"] = rate / (threads * oneThreadRate[setting]);
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
  // 1 stays first for the sake of oneThreadRate. On a machine with 8 hardware threads the last
  // count repeats the one before it.
  b->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(static_cast<int>(std::thread::hardware_concurrency()));
  // Real time, because the CPU time of the calling thread would leave out work done on other
  // threads.
  b->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_EvalColorPlane, defaults, Setting::Defaults)->Apply(ThreadCounts);
BENCHMARK_CAPTURE(BM_EvalColorPlane, worley, Setting::Worley)->Apply(ThreadCounts);
BENCHMARK_CAPTURE(BM_EvalColorPlane, fbm_8_levels, Setting::FBm8)->Apply(ThreadCounts);

}  // namespace

BENCHMARK_MAIN();
