// A tile map with values set in every block, a nested tile map and a custom pattern goes through
// a scene file and back unchanged.
#include "app/scene/class_directory.h"
#include "app/scene/scene_file.h"
#include "fixtures/module_instance.h"
#include "framework/xyz_desc.h"
#include "tile/tile_map.h"

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

namespace p = tile_main;

TEST(TileMapScene, SaveAndLoadKeepEverything) {
    ScopedModuleInstance module;
    scene::ClassDirectory classes;
    classes.Add(GetOstrelTileDesc());
    scene::AddModuleListTexts(classes);

    auto* map = new OstrelTile;
    auto* nested = new OstrelTile;
    map->pblock->SetValue(p::style, 0, TileStyle::Custom);
    // Rows are separated by a slash; each gives an offset, a height and then its tile widths. The
    // second row has offset 0.5, height 2 and widths 1 and 0.5. Numbers without a leading zero and
    // uneven spacing are part of the test.
    map->pblock->SetValue(p::pattern, 0, L"-.25,1,1 / 0.5,2,1,.5");
    map->pblock->SetValue(p::tileWidth2, 0, 40.0f);
    map->pblock->SetValue(p::color3, 0, Color(0.25f, 0.5f, 0.75f));
    map->pblock->SetValue(p::pb_auto, 0, TileAutoScale::UVNormalized);
    map->pblock->SetValue(p::mapUV, 0, TRUE);
    map->pbMaps->SetValue(tile_maps::bmap2Enabled, 0, FALSE);
    map->pbXYZ->SetValue(xyz_map, 0, static_cast<int>(MappingType::ObjectXYZ));
    map->SetSubTexmap(tile_sub_edge, nested);
    // Setting this after nesting is fine, since nothing is read until SaveScene.
    nested->pblock->SetValue(p::style, 0, TileStyle::Herringbone);

    std::string error;
    const std::optional<std::string> text = scene::SaveScene(*map, classes, error);
    ASSERT_TRUE(text) << error;
    const scene::LoadedScene loaded = scene::LoadScene(*text, classes, "tile.json");
    ASSERT_TRUE(loaded.scene) << loaded.error;
    EXPECT_TRUE(loaded.warnings.empty());
    std::string again;
    // Saving the loaded map must give the identical text, which covers values not checked one by
    // one below. A failed second save yields an empty optional and fails here too. A value left
    // out of both saves would still match, hence the direct checks that follow.
    EXPECT_EQ(scene::SaveScene(*loaded.scene->Root(), classes, again), text);

    auto* back = static_cast<OstrelTile*>(loaded.scene->Root());
    ASSERT_EQ(back->ClassID(), OstrelTile::kClassID);
    Interval valid = FOREVER;
    // The members read below are worked out from the blocks by Update, so it has to run first.
    back->Update(0, valid);
    EXPECT_EQ(back->tileParam.style, TileStyle::Custom);
    // An ASSERT, because the next line indexes rows[1]. Its total width is 1 + 0.5 = 1.5, and the
    // total height is 1 + 2 = 3.
    ASSERT_EQ(back->tilePattern.rows.size(), 2u);
    EXPECT_EQ(back->tilePattern.rows[1].totalWidth, 1.5f);
    EXPECT_EQ(back->tilePattern.totalHeight, 3.0f);
    // The 40 set in the block arrives here as 0.2, a two-hundredth of it.
    EXPECT_FLOAT_EQ(back->tileParam.tileWidthVar, 0.2f);
    EXPECT_EQ(back->color3, Color(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(back->tileParam.autoScale, TileAutoScale::UVNormalized);
    // The bmap2Enabled switch of the maps block ends up in the tile_sub_round entry.
    EXPECT_EQ(back->mapOn[tile_sub_round], FALSE);
    EXPECT_EQ(back->xyz.mappingType, MappingType::ObjectXYZ);
    auto* backNested = static_cast<OstrelTile*>(back->GetSubTexmap(tile_sub_edge));
    ASSERT_NE(backNested, nullptr);
    // The nested map has its own blocks and gets its own Update before its style is read.
    backNested->Update(0, valid);
    EXPECT_EQ(backNested->tileParam.style, TileStyle::Herringbone);
    map->MaybeAutoDelete();
}

}  // namespace
}  // namespace ostrel::test
