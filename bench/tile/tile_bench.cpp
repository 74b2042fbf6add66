// Per-sample costs of the tile map: the tiling engine alone, and EvalColor on a new map and on a
// heavy setting (jittered joints and boundaries, rounded soft corners, per-tile UVW with every
// random option, the tile context for a tile map).
#include "fixtures/constant_map.h"
#include "fixtures/fake_shade_context.h"
#include "fixtures/module_instance.h"
#include "framework/xyz_desc.h"
#include "tile/tile_map.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ostrel;
namespace p = tile_main;

// Walks a fixed grid without random numbers. 97 and 89 share no factor, so the points repeat only
// after 97 x 89 = 8633 calls; i = 100 gives x = 0.37 x 3 = 1.11 and y = 0.23 x 11 = 2.53.
Point3 SamplePoint(int i) {
    return Point3(0.37f * static_cast<float>(i % 97), 0.23f * static_cast<float>(i % 89), 0.5f);
}

// Has to run before the map's Update, as EvalColor below does it.
void Heavy(OstrelTile* map) {
    map->pblock->SetValue(p::style, 0, TileStyle::FlemishBond);
    map->pblock->SetValue(p::tileWidth2, 0, 50.0f);
    map->pblock->SetValue(p::tileheight2, 0, 50.0f);
    map->pblock->SetValue(p::edgeWidth2, 0, 50.0f);
    map->pblock->SetValue(p::edgeheight2, 0, 50.0f);
    map->pblock->SetValue(p::mapUV, 0, TRUE);
    map->pblock->SetValue(p::rotUV, 0, TileRotation::RandomAngle);
    map->pblock->SetValue(p::pb_randX, 0, 0.5f);
    map->pblock->SetValue(p::pb_randY, 0, 0.5f);
    map->pblock->SetValue(p::pb_randSX, 0, 0.5f);
    map->pblock->SetValue(p::pb_lock, 0, FALSE);
    map->pblock->SetValue(p::pb_center, 0, TRUE);
    map->SetSubTexmap(tile_sub_tile, new test::ConstantMap(AColor(0.5f, 0.4f, 0.3f, 1.0f)));
}

void EvalColor(benchmark::State& state) {
    test::ScopedModuleInstance module;
    auto* map = new OstrelTile;
    // The loop moves only sc.p, so the map has to take its point from world space; a mapping that
    // reads another field would see the same point every time.
    map->pbXYZ->SetValue(xyz_map, 0, static_cast<int>(MappingType::WorldXYZ));
    if (state.range(0)) Heavy(map);
    Interval valid = FOREVER;
    map->Update(0, valid);
    test::FakeShadeContext sc;
    int i = 0;
    for (auto _ : state) {
        sc.p = SamplePoint(i++);
        // The context is reused, so results cached for the previous point must not answer for this
        // one.
        sc.ClearCache();
        benchmark::DoNotOptimize(map->EvalColor(sc));
    }
    map->MaybeAutoDelete();
}
BENCHMARK(EvalColor)->ArgName("heavy")->Arg(0)->Arg(1);

// Times FindTile with a hand-filled record, without a map, a context or an update.
void EngineFindTile(benchmark::State& state) {
    TilePattern pattern;
    // Presets count from StackBond, hence the subtraction: StackBond itself would be 0.
    pattern.SetPreset(TileStyle::FlemishBond - TileStyle::StackBond);
    TileParam param;
    param.style = static_cast<int>(state.range(0));
    param.tileWidth = 4.0f;
    param.tileHeight = 2.0f;
    param.edgeWidth = param.edgeHeight = 0.1f;
    param.soften = TileSoften::Round;
    param.softenRad = 0.1f;
    // The record only points at the pattern, which must stay alive as long as the record is used.
    param.pattern = &pattern;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FindTile(SamplePoint(i++), param));
}
BENCHMARK(EngineFindTile)->ArgName("style")->Arg(TileStyle::FlemishBond)->Arg(TileStyle::Herringbone);

}  // namespace
