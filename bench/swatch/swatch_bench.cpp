// The editor's sample swatch: one viewport bitmap of a map, 160 x 160 pixels on the editor's
// thread, as the editor renders it after every change. Each class on its defaults, and the noise
// map with the fractal sum a person is likeliest to drag a spinner on.
#include <benchmark/benchmark.h>

#include "framework/class_list.h"
#include "framework/xyz_desc.h"
#include "host/paramblock.h"
#include "host/viewport.h"
#include "maps/noise_map.h"

namespace {

constexpr int kSwatchSize = 160;  // as app/editor/editor_window.cpp

void BM_Swatch(benchmark::State& state, int classIndex, bool fbm8) {
  auto* map = static_cast<Texmap*>(ostrel::ClassDescAt(classIndex)->Create(FALSE));
  if (fbm8) {
    IParamBlock2* pb = map->GetParamBlockByID(ostrel::noise_main_block);
    pb->SetValue(ostrel::noise_main::fractalType, 0, static_cast<int>(ostrel::FractalType::FBm));
    pb->SetValue(ostrel::noise_main::levels, 0, 8.0f);
  }
  // The "Mapping" block, which every map numbers last.
  IParamBlock2* mapping = map->GetParamBlock(map->NumParamBlocks() - 1);
  BitmapTexHandleMaker maker(kSwatchSize);
  for (auto _ : state) {
    Interval valid;
    // A change, as an edit makes one: the swatch updates the map before it renders.
    mapping->SetValue(ostrel::xyz_seed, 0, 12345);
    BITMAPINFO* image = map->GetVPDisplayDIB(0, maker, valid, FALSE, kSwatchSize, kSwatchSize);
    benchmark::DoNotOptimize(image);
    FreeDIB(image);
  }
  map->DeleteThis();
}

BENCHMARK_CAPTURE(BM_Swatch, Noise, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Swatch, NoiseFBm8, 0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Swatch, Wood, 1, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Swatch, Tile, 2, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Swatch, Distortion, 3, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Swatch, Gradient, 4, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
