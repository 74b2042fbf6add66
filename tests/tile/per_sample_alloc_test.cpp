// The tile map's evaluations run per shading sample on every render thread: they must not
// allocate. This program counts every allocation.
#include "fixtures/allocation_counter.h"
#include "fixtures/constant_map.h"
#include "fixtures/fake_shade_context.h"
#include "fixtures/module_instance.h"
#include "framework/xyz_desc.h"
#include "tile/tile_map.h"

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

TEST(TileMapAllocations, EvaluationsAllocateNothingPerSample) {
    ScopedModuleInstance module;
    auto* map = new OstrelTile;
    namespace p = tile_main;
    // Every per-sample path: jitter, per-tile UVW with every random option, the tile context,
    // distortion with strength and both radius maps.
    map->pblock->SetValue(p::tileWidth2, 0, 50.0f);
    map->pblock->SetValue(p::edgeWidth2, 0, 50.0f);
    map->pblock->SetValue(p::mapUV, 0, TRUE);
    map->pblock->SetValue(p::rotUV, 0, TileRotation::RandomAngle);
    map->pblock->SetValue(p::pb_randX, 0, 0.5f);
    map->pblock->SetValue(p::pb_randSX, 0, 0.5f);
    map->pblock->SetValue(p::pb_center, 0, TRUE);
    map->pblock->SetValue(p::useDistortion, 0, TRUE);
    for (int slot = 0; slot < 7; ++slot) map->SetSubTexmap(slot, new ConstantMap(AColor(0.5f, 0.5f, 0.5f, 1.0f)));
    Interval valid = FOREVER;
    map->Update(0, valid);
    ASSERT_TRUE(map->useParamMaps);
    FakeShadeContext sc;
    map->EvalColor(sc);  // the context's cache may grow once
    for (const int mapping : {MappingType::ChannelRealWorld, MappingType::WorldXYZ}) {
        map->pbXYZ->SetValue(xyz_map, 0, mapping);
        map->Update(0, valid);
        const long before = allocations;
        for (int i = 0; i < 64; ++i) {
            sc.ClearCache();
            sc.p = Point3(0.7f * static_cast<float>(i), -0.31f * static_cast<float>(i), 0.5f);
            sc.uvw[1] = sc.p;
            map->EvalColor(sc);
            map->EvalMono(sc);
            map->EvalNormalPerturb(sc);
        }
        EXPECT_EQ(allocations - before, 0) << mapping;
    }
    map->MaybeAutoDelete();
}

}  // namespace
}  // namespace ostrel::test
