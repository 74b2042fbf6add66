/*
 * Checks the tile map from its parameter blocks through to sampled results. A test writes values
 * into the blocks, calls Update to carry them into the cached settings and the tile pattern, and
 * then samples through EvalColor, EvalNormalPerturb or GetTileParam. The fixture's map and shade
 * context are shared by the steps of a test, so each step starts from the values the previous one
 * left behind. Further tests cover the class description, reference layout, cloning, viewport
 * invalidation and the enabling of rollout controls.
 */
#include "fixtures/map_test.h"
#include "fixtures/recording_editor.h"
#include "framework/class_list.h"
#include "framework/ostrel_sc.h"
#include "framework/xyz_desc.h"
#include "tile/tile_map.h"
#include "tile/tile_rollouts.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace ostrel::test {
namespace {

namespace p = tile_main;

class TileMapTest : public NewMapTest<OstrelTile> {
protected:
    void SetUp() override {
        // The base set-up goes first because the lines after it already use map and sc.
        NewMapTest::SetUp();
        // World XYZ with the identity transform: the pattern point is the world point.
        map->pbXYZ->SetValue(xyz_map, 0, static_cast<int>(MappingType::WorldXYZ));
        sc.filterMaps = FALSE;
    }
    // Samples one point in the plane z = 0.5. The same context serves each call, so its cache is
    // cleared once the point has moved; a value stored for the previous point must not answer for
    // this one. The block values are not re-read here, so call Update after changing them.
    AColor ColorAt(float x, float y) {
        sc.p = Point3(x, y, 0.5f);
        sc.ClearCache();
        return map->EvalColor(sc);
    }
};

TEST(TileMapClass, IsTheModulesThirdClassWithItsBlocksInLoadOrder) {
    ClassDesc2* cd = OstrelTile::Descriptor();
    // Index 2 is the third class, counted from zero. A fatal failure inside a helper only leaves
    // the helper, so the macro is needed to end this test as well before cd is used below.
    ASSERT_NO_FATAL_FAILURE(ExpectModuleClass(2, GetOstrelTileDesc(), cd, Class_ID(0x7cb81794, 0x2c029e21), L"OstrelTile",
        {{0, 0, 116, IDS_MAPPING, ROLLUP_CLOSED}, {1, 1, 109, IDS_PARAMETERS, ROLLUP_OPEN},
         {2, 10, 113, IDS_MAP_PARAMETERS, ROLLUP_CLOSED}}));
    const int counts[] = {29, 45, 4};
    for (int i = 0; i < 3; ++i) {
        const ParamBlockDesc2* d = cd->GetParamBlockDesc(i);
        EXPECT_EQ(d->Count(), counts[i]) << i;
        if (i > 0) {
            EXPECT_STREQ(d->internalName, L"params");  // the Mapping block is named by the framework
        }
    }
    EXPECT_EQ(cd->GetParamBlockDesc(0)->GetParamDef(xyz_map)->numberDefault, MappingType::ChannelRealWorld);

    // Position and ID are separate numberings: position 0 holds ID 33, and ID 0 sits at position
    // 10. Each ID from 0 to 44 occurs once, so a parameter added to the block needs an entry here
    // and a new count above.
    const ParamID mainOrder[] = {33, 34, 35, 36, 37, 38, 39, 40, 41, 32, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                 13, 44, 14, 15, 16, 17, 18, 19, 27, 20, 21, 22, 23, 24, 25, 26, 28, 29, 31, 30, 42, 43};
    const ParamBlockDesc2* main = cd->GetParamBlockDesc(1);
    for (int i = 0; i < 45; ++i) EXPECT_EQ(main->IndexToID(i), mainOrder[i]) << i;
    const ParamBlockDesc2* maps = cd->GetParamBlockDesc(2);
    const ParamID mapsOrder[] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(maps->IndexToID(i), mapsOrder[i]) << i;
}

TEST_F(TileMapTest, ReferencesSlotsAndBlocks) {
    // The eleven references are the Mapping block at 0, the main block at 1, the seven sub-map
    // slots at 2 to 8, the output at 9 and the maps block at 10. GetParamBlock numbers the blocks
    // differently: the Mapping block is reference 0 but block 2.
    EXPECT_EQ(map->NumRefs(), 11);
    EXPECT_EQ(map->NumSubTexmaps(), 7);
    EXPECT_EQ(map->GetReference(0), map->pbXYZ);
    EXPECT_EQ(map->GetReference(1), map->pblock);
    EXPECT_EQ(map->GetReference(9), map->texout);
    EXPECT_EQ(map->GetReference(10), map->pbMaps);
    EXPECT_NE(map->texout, nullptr);
    EXPECT_EQ(map->GetParamBlock(0), map->pblock);
    EXPECT_EQ(map->GetParamBlock(1), map->pbMaps);
    EXPECT_EQ(map->GetParamBlock(2), map->pbXYZ);
    EXPECT_EQ(map->GetParamBlockByID(2), map->pbMaps);
    EXPECT_NE(map->GetInterface(I_RESMAKER_INTERFACE), nullptr);
    // Each slot is the reference its block parameter owns.
    const struct {
        IParamBlock2* block;
        ParamID id;
    } owners[] = {{map->pblock, p::map1},  {map->pblock, p::map2},      {map->pblock, p::map3},
                  {map->pblock, p::map4},  {map->pblock, p::map5},      {map->pbMaps, tile_maps::bmap1},
                  {map->pbMaps, tile_maps::bmap2}};
    // Slot 0 is reference 2, after the two blocks, and slot 6 is reference 8, just before the
    // output. Reading the parameter back shows that slot, reference and block value all lead to
    // the same sub-map.
    for (int slot = 0; slot < 7; ++slot) {
        auto* sub = Plug(slot, AColor(0.1f, 0.2f, 0.3f, 1.0f));
        EXPECT_EQ(map->GetReference(slot + 2), sub) << slot;
        Interval valid = FOREVER;
        Texmap* held = nullptr;
        owners[slot].block->GetValue(owners[slot].id, 0, held, valid);
        EXPECT_EQ(held, sub) << slot;
    }
}

TEST_F(TileMapTest, EffectiveDefaults) {
    Update();
    const TileParam& tp = map->tileParam;
    EXPECT_EQ(tp.style, TileStyle::StretcherBond);
    EXPECT_EQ(map->size, 1.0f);
    EXPECT_EQ(tp.tileWidth, 4.0f);
    EXPECT_EQ(tp.tileHeight, 2.0f);
    EXPECT_EQ(tp.edgeWidth, 0.1f);
    EXPECT_EQ(tp.edgeHeight, 0.1f);
    EXPECT_EQ(tp.soften, TileSoften::Round);
    EXPECT_EQ(tp.softenRad, 0.1f);
    EXPECT_EQ(tp.round, TRUE);
    EXPECT_EQ(tp.roundRad, 0.1f);  // the block says 0.3
    EXPECT_EQ(tp.mapUV, FALSE);
    EXPECT_EQ(tp.rotUV, TileRotation::None);
    // The block holds degrees and the cache radians. The expected value uses the same float
    // factor, since the comparison is exact.
    EXPECT_EQ(tp.randRot, 180.0f * 0.017453292f);
    EXPECT_EQ(tp.center, FALSE);
    EXPECT_EQ(map->pb_center_channel, 2);
    EXPECT_EQ(map->uvChannel, 1);
    EXPECT_EQ(tp.autoScale, TileAutoScale::UVFit);
    EXPECT_EQ(tp.randZ, TRUE);
    // The cached settings carry no pattern. The pointer to map->tilePattern appears in what
    // GetTileParam returns, as RadiusMapsScaleThePerSampleSettings checks.
    EXPECT_EQ(tp.pattern, nullptr);
    EXPECT_EQ(map->lockEdge, TRUE);
    EXPECT_EQ(map->useDistortion, FALSE);
    EXPECT_FALSE(map->useParamMaps);
    // Slots 3 and 4, which belong to map4 and map5, are not part of this check.
    for (const int slot : {0, 1, 2, 5, 6}) EXPECT_EQ(map->mapOn[slot], TRUE) << slot;
    EXPECT_EQ(map->color1, Color(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(map->color2, Color(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(map->color3, Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(map->tilePattern.rows.size(), 2u);  // the stretcher bond preset
    const MCHAR* text = nullptr;
    Interval valid = FOREVER;
    map->pblock->GetValue(p::pattern, 0, text, valid);
    // The text parameter has a default of its own, whose second row is 0.5 high, while both rows
    // of the stretcher bond preset are 1 high.
    EXPECT_STREQ(text, L"0,1,1/.5,.5,1");

    // Reset switches a colour map on again.
    map->pblock->SetValue(p::map3Enabled, 0, FALSE);
    map->Reset();
    Update();
    EXPECT_EQ(map->mapOn[tile_sub_edge], TRUE);
}

TEST_F(TileMapTest, UpdateDerivesTheEngineSettings) {
    const struct {
        int style;
        float tileheight2, tileWidth2, edgeWidth2, randX, randSX;
        float heightVar, widthVar, edgeWidthVar, maxH, maxW;
        bool edgeVaries, randomOffset, randomScale;
    } cases[] = {
        {3, 100, 0, 100, 0, 0, 0.5f, 0, 1.0f, 4.0f, 4.0f, true, false, false},
        {3, 50, 20, 0.01f, 0.5f, 0.0001f, 0.25f, 0.1f, 0.0001f, 3.0f, 4.8f, false, true, false},
        {1, 100, 100, 30, 0, 1, 0.5f, 0.5f, 0.3f, 2.0f, 4.0f, true, false, true},  // herringbone: W / 2, W
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        map->pblock->SetValue(p::style, 0, c.style);
        map->pblock->SetValue(p::tileheight2, 0, c.tileheight2);
        map->pblock->SetValue(p::tileWidth2, 0, c.tileWidth2);
        map->pblock->SetValue(p::edgeWidth2, 0, c.edgeWidth2);
        // The randX column is written to pb_randY, and its nonzero value in the second case is
        // what randomOffset answers to.
        map->pblock->SetValue(p::pb_randY, 0, c.randX);
        map->pblock->SetValue(p::pb_randSX, 0, c.randSX);
        Update();
        const TileParam& tp = map->tileParam;
        EXPECT_FLOAT_EQ(tp.tileHeightVar, c.heightVar);
        EXPECT_FLOAT_EQ(tp.tileWidthVar, c.widthVar);
        EXPECT_FLOAT_EQ(tp.edgeWidthVar, c.edgeWidthVar);
        EXPECT_FLOAT_EQ(tp.maxTileHeight, c.maxH);
        EXPECT_FLOAT_EQ(tp.maxTileWidth, c.maxW);
        EXPECT_EQ(tp.edgeWidthVaries, c.edgeVaries);
        EXPECT_EQ(tp.randomOffset, c.randomOffset);
        EXPECT_EQ(tp.randomScale, c.randomScale);
    }
    map->pblock->SetValue(p::pb_randRot, 0, 90.0f);
    Update();
    EXPECT_EQ(map->tileParam.randRot, 1.5707964f);
}

TEST_F(TileMapTest, PatternFollowsTheStyle) {
    map->pblock->SetValue(p::style, 0, TileStyle::Custom);
    // Offset 0, height 1, then the widths 1, 2 and 3, which add up to the 6 checked below.
    map->pblock->SetValue(p::pattern, 0, L"0,1,1,2,3");
    Update();
    ASSERT_EQ(map->tilePattern.rows.size(), 1u);
    EXPECT_EQ(map->tilePattern.rows[0].totalWidth, 6.0f);
    // Herringbone and unknown styles leave it; a bond style loads its preset.
    for (const int style : {static_cast<int>(TileStyle::Herringbone), 12, -1, INT_MIN, INT_MAX}) {
        map->pblock->SetValue(p::style, 0, style);
        Update();
        EXPECT_EQ(map->tilePattern.rows.size(), 1u) << style;
    }
    map->pblock->SetValue(p::style, 0, TileStyle::CommonBond);
    Update();
    EXPECT_EQ(map->tilePattern.totalHeight, 5.0f);
    // An Update inside the validity re-reads nothing.
    map->tilePattern.rows.clear();
    Update();
    // The style is still a bond, so a second load of the preset would have filled the emptied rows
    // again.
    EXPECT_TRUE(map->tilePattern.rows.empty());
}

// The new map: stretcher bond of 4 x 2 tiles, joints 0.1, round soften 0.1, white tiles on black.
TEST_F(TileMapTest, DefaultColours) {
    Update();
    EXPECT_EQ(ColorAt(2.0f, 1.0f), AColor(1.0f, 1.0f, 1.0f, 1.0f));
    // The joint of 0.1 is shared by the tiles on either side, so each is inset by 0.05, and x =
    // 0.02 falls short of that.
    EXPECT_EQ(ColorAt(0.02f, 1.0f), AColor(0.0f, 0.0f, 0.0f, 1.0f));  // in the joint
    // 0.05 into the tile past the 0.05 inset: half the band, Round profile sqrt(1 - 0.25).
    const AColor band = ColorAt(0.1f, 1.0f);
    EXPECT_NEAR(band.r, 0.8660254f, 1e-5f);
    EXPECT_EQ(band.a, 1.0f);
    // Row 1 is shifted by half a tile: x 1.0 lies on the joint at its tile boundary -2 + 4.
    EXPECT_EQ(ColorAt(2.0f, 3.0f), AColor(0.0f, 0.0f, 0.0f, 1.0f));
    // This is the point that gave white above; with maps switched off in the context it gives
    // opaque black.
    sc.doMaps = FALSE;
    EXPECT_EQ(ColorAt(2.0f, 1.0f), AColor(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(TileMapTest, SizeZeroIsMortar) {
    map->pblock->SetValue(p::size, 0, 0.0f);
    // A colour other than the default black, with three different components, shows that the
    // answer really comes from color2. The sampled point is the middle of a tile at the default
    // size.
    map->pblock->SetValue(p::color2, 0, Color(0.2f, 0.4f, 0.6f));
    Update();
    EXPECT_EQ(ColorAt(2.0f, 1.0f), AColor(0.2f, 0.4f, 0.6f, 1.0f));
    sc.p = Point3(2.0f, 1.0f, 0.0f);
    EXPECT_EQ(map->EvalNormalPerturb(sc), Point3(0.0f, 0.0f, 0.0f));
}

TEST_F(TileMapTest, EdgeColourAndLock) {
    map->pblock->SetValue(p::soften, 0, TileSoften::Linear);
    Update();
    // Linear band: 0.05 of 0.1 gives weight 0.5 between tile and edge.
    auto* edge = Plug(tile_sub_edge, AColor(0.0f, 0.0f, 1.0f, 1.0f));
    auto* mortar = Plug(tile_sub_mortar, AColor(1.0f, 0.0f, 0.0f, 1.0f));
    Update();
    AColor c = ColorAt(0.1f, 1.0f);
    EXPECT_NEAR(c.r, 1.0f, 1e-6f);  // lockEdge: the mortar map is the edge, white tile
    EXPECT_NEAR(c.g, 0.5f, 1e-6f);
    EXPECT_NE(mortar->lastContext, &sc);  // the edge sees the tile context (pb_randZ is on)
    // Called only for its side effect: the lookup in the joint records which context the mortar
    // map was given.
    ColorAt(0.02f, 1.0f);
    EXPECT_EQ(mortar->lastContext, &sc);  // the mortar itself the incoming one
    map->pblock->SetValue(p::lockEdge, 0, FALSE);
    Update();
    c = ColorAt(0.1f, 1.0f);
    EXPECT_NEAR(c.r, 0.5f, 1e-6f);
    EXPECT_NEAR(c.b, 1.0f, 1e-6f);
    // Switched off, the edge map gives way to color3.
    map->pblock->SetValue(p::map3Enabled, 0, FALSE);
    Update();
    // The pointer from the earlier lookup has to be cleared first, so that a null afterwards
    // proves the map was not evaluated. The 0.75 is the white tile and the default grey of color3
    // in equal parts: 0.5 * 1 + 0.5 * 0.5.
    edge->lastContext = nullptr;
    EXPECT_NEAR(ColorAt(0.1f, 1.0f).b, 0.75f, 1e-6f);
    EXPECT_EQ(edge->lastContext, nullptr);
}

// A sub-map that answers what the context tells it on the channels it asks for.
class ChannelProbe : public ConstantMap {
public:
    // Channel 99 is where the tile's id arrives while pb_randZ is on. Tests change this field to
    // look at another channel.
    int channel = 99;
    AColor EvalColor(ShadeContext& sc) override {
        lastContext = &sc;
        // Returning the coordinates as a colour lets a test read through EvalColor what the
        // sub-map saw.
        const Point3 q = sc.UVW(channel);
        return AColor(q.x, q.y, q.z, 1.0f);
    }
};

TEST_F(TileMapTest, TileContextCarriesIdUvwAndCentre) {
    auto* probe = new ChannelProbe;
    map->SetSubTexmap(tile_sub_tile, probe);
    // Each channel gets its own negative value, so a result of -7, -1 or -3 can be recognised as
    // the incoming coordinate passed on unchanged.
    sc.uvw[99] = Point3(-7.0f, -7.0f, -7.0f);
    sc.uvw[1] = Point3(-1.0f, -1.0f, -1.0f);
    sc.uvw[3] = Point3(-3.0f, -3.0f, -3.0f);
    Update();
    // Tile 1 of row 1 (shifted by 2): x from 2 to 6, id 1 * 1000 + 1 - 101000.
    const float id = static_cast<float>(1001 - 101000);
    EXPECT_EQ(ColorAt(4.0f, 3.0f), AColor(id, id, id, 1.0f));

    map->pblock->SetValue(p::pb_randZ, 0, FALSE);
    map->pblock->SetValue(p::mapUV, 0, TRUE);
    map->pblock->SetValue(p::pb_auto, 0, TileAutoScale::UV);
    // With both flips off, u and v run straight across the tile and can be worked out from its
    // bounds.
    map->pblock->SetValue(p::pb_flipX, 0, FALSE);
    map->pblock->SetValue(p::pb_flipY, 0, FALSE);
    Update();
    EXPECT_EQ(ColorAt(4.0f, 3.0f), AColor(-7.0f, -7.0f, -7.0f, 1.0f));  // channel 99 passes on
    probe->channel = 1;
    const AColor uv = ColorAt(3.05f, 2.55f);  // a quarter into the inset tile 2.05 .. 5.95, 2.05 .. 3.95
    EXPECT_NEAR(uv.r, 1.0f / 3.9f, 1e-5f);
    EXPECT_NEAR(uv.g, 0.5f / 1.9f, 1e-5f);
    EXPECT_EQ(uv.b, 0.5f);

    map->pblock->SetValue(p::mapUV, 0, FALSE);
    map->pblock->SetValue(p::pb_center, 0, TRUE);
    map->pblock->SetValue(p::pb_center_channel, 0, 3);
    Update();
    probe->channel = 3;
    // The sample point is the one used for the UV check, but the answer is now the tile's centre:
    // (2 + 6) / 2 = 4 and (2 + 4) / 2 = 3. With mapUV off, channel 1 shows the incoming value
    // again.
    EXPECT_EQ(ColorAt(3.05f, 2.55f), AColor(4.0f, 3.0f, 0.5f, 1.0f));
    probe->channel = 1;
    EXPECT_EQ(ColorAt(3.05f, 2.55f), AColor(-1.0f, -1.0f, -1.0f, 1.0f));

    // None of the three: the incoming context itself.
    map->pblock->SetValue(p::pb_center, 0, FALSE);
    Update();
    ColorAt(3.05f, 2.55f);
    EXPECT_EQ(probe->lastContext, &sc);
}

TEST_F(TileMapTest, RadiusMapsScaleThePerSampleSettings) {
    Update();
    sc.p = Point3(1.0f, 1.0f, 0.0f);
    EXPECT_EQ(map->GetTileParam(sc).softenRad, 0.1f);
    // Grey maps act as factors on the radii: 0.1 * 0.5 = 0.05 for softening and 0.1 * 0.25 = 0.025
    // for rounding. Switching the first one off restores the plain 0.1 without evaluating the map.
    auto* soften = Plug(tile_sub_soften, AColor(0.5f, 0.5f, 0.5f, 1.0f));
    Plug(tile_sub_round, AColor(0.25f, 0.25f, 0.25f, 1.0f));
    Update();
    EXPECT_TRUE(map->useParamMaps);
    TileParam tp = map->GetTileParam(sc);
    EXPECT_EQ(tp.pattern, &map->tilePattern);
    EXPECT_FLOAT_EQ(tp.softenRad, 0.05f);
    EXPECT_FLOAT_EQ(tp.roundRad, 0.025f);
    map->pbMaps->SetValue(tile_maps::bmap1Enabled, 0, FALSE);
    Update();
    soften->lastContext = nullptr;
    tp = map->GetTileParam(sc);
    EXPECT_EQ(tp.softenRad, 0.1f);
    EXPECT_EQ(soften->lastContext, nullptr);
}

TEST_F(TileMapTest, Bump) {
    map->pblock->SetValue(p::soften, 0, TileSoften::Linear);
    Update();
    sc.p = Point3(2.0f, 1.0f, 0.0f);
    // Black mortar, white tile: the weight's gradient times (edge - tile) = -1.
    sc.p = Point3(0.1f, 1.0f, 0.0f);
    const Point3 n = map->EvalNormalPerturb(sc);
    // World XYZ steps along the basis; the weight rises by 0.001 / 0.1 per step along x.
    EXPECT_NEAR(std::fabs(n.x), 10.0f, 0.05f);
    EXPECT_NEAR(n.y, 0.0f, 1e-3f);
    // The mortar map's bump, unfiltered, in the joint.
    auto* mortar = Plug(tile_sub_mortar, AColor(0.0f, 0.0f, 0.0f, 1.0f));
    mortar->perturb = Point3(1.0f, 2.0f, 3.0f);
    // The output amount is moved to 2 to show that it has no effect here: the expected vector is
    // still the sub-map's own.
    map->texout->SetSetting(TEXOUT_OUTPUT_AMOUNT, 2.0f);
    Update();
    sc.p = Point3(0.02f, 1.0f, 0.0f);
    EXPECT_EQ(map->EvalNormalPerturb(sc), Point3(1.0f, 2.0f, 3.0f));
    // A uniform map has no bump inside.
    map->pblock->SetValue(p::color1, 0, Color(0.0f, 0.0f, 0.0f));
    map->SetSubTexmap(tile_sub_mortar, nullptr);
    Update();
    sc.p = Point3(0.1f, 1.0f, 0.0f);
    EXPECT_EQ(map->EvalNormalPerturb(sc), Point3(0.0f, 0.0f, 0.0f));
    sc.doMaps = FALSE;
    EXPECT_EQ(map->EvalNormalPerturb(sc), Point3(0.0f, 0.0f, 0.0f));
}

TEST_F(TileMapTest, ViewportHandleDroppedByRefreshedBlocksOnly) {
    auto* sub = Plug(tile_sub_tile, AColor(0.5f, 0.5f, 0.5f, 1.0f));
    // The last column says whether the edit must drop the handle. Edits to the maps block and
    // changes inside a sub-map leave it in place.
    ExpectViewportHandleDroppedOnlyBy({
        {"maps block", [&] { map->pbMaps->SetValue(tile_maps::bmap2Enabled, 0, FALSE); }, false},
        {"sub-map", [&] { sub->Changed(); }, false},
        {"main block", [&] { map->pblock->SetValue(p::tileWidth, 0, 3.0f); }, true},
        {"Mapping block", [&] { map->pbXYZ->SetValue(xyz_offset_x, 0, 1.0f); }, true},
    });
}

TEST_F(TileMapTest, CloneTakesEveryReference) {
    auto* sub = Plug(tile_sub_round, AColor(0.5f, 0.5f, 0.5f, 1.0f));
    // One row of height 2, unlike the default text, so the copy's pattern below can only match if
    // the block values came along.
    map->pblock->SetValue(p::pattern, 0, L"0,2,3");
    map->pblock->SetValue(p::style, 0, TileStyle::Custom);
    Update();
    RecordingRemap remap;
    auto* copy = static_cast<OstrelTile*>(map->Clone(remap));
    ASSERT_NE(copy, nullptr);
    // The two outer blocks, the main block and the output must be copies recorded by the remap,
    // not references shared with the original. The plugged sub-map is checked by slot below.
    for (const int ref : {0, 1, 9, 10}) {
        EXPECT_EQ(copy->GetReference(ref), remap.copies[map->GetReference(ref)]) << ref;
        EXPECT_NE(copy->GetReference(ref), map->GetReference(ref)) << ref;
    }
    EXPECT_EQ(copy->GetSubTexmap(tile_sub_round), remap.copies[sub]);
    Interval valid = FOREVER;
    // The copy is updated in its own right before its pattern is read.
    copy->Update(0, valid);
    ASSERT_EQ(copy->tilePattern.rows.size(), 1u);
    EXPECT_EQ(copy->tilePattern.totalHeight, 2.0f);
    copy->MaybeAutoDelete();
}

TEST_F(TileMapTest, EnablingFollowsTheBlocksSettings) {
    RecordingParamMap rollout(map->pblock);
    map->pblock->GetDesc()->SetMap(&rollout);
    // The rollout records a state for each parameter it is told about, on or off. This keeps the
    // IDs that are on, so the size check counts the parameters handled and the set comparison
    // tells which are usable.
    auto on = [&] {
        std::set<ParamID> ids;
        for (const auto& [id, state] : rollout.enabled)
            if (state) ids.insert(id);
        return ids;
    };
    Update();
    EXPECT_EQ(rollout.enabled.size(), 23u);
    EXPECT_EQ(on(), (std::set<ParamID>{p::softenRad, p::roundRad, p::tileheight, p::tileWidth2, p::tileheight2}));

    map->pblock->SetValue(p::style, 0, TileStyle::Herringbone);
    map->pblock->SetValue(p::mapUV, 0, TRUE);
    map->pblock->SetValue(p::rotUV, 0, TileRotation::RandomAngle);
    map->pblock->SetValue(p::lockEdge, 0, FALSE);
    map->pblock->SetValue(p::useDistortion, 0, TRUE);
    map->pblock->SetValue(p::soften, 0, TileSoften::None);
    Update();
    // Of the five parameters enabled for the new map only roundRad remains; the other sixteen come
    // on through the settings just changed.
    const std::set<ParamID> expected = {p::roundRad, p::uvChannel, p::pb_auto, p::rotUV, p::pb_randX, p::pb_randY,
                                        p::pb_randSX, p::pb_lock, p::pb_flipX, p::pb_flipY, p::pb_randRot, p::color3,
                                        p::map3, p::map3Enabled, p::distortionStr, p::map4, p::map5};
    EXPECT_EQ(on(), expected);

    // CreateParamDlg installs the main procedure only; switching it enables for the new map.
    ParamDlg* master = map->CreateParamDlg(nullptr, nullptr);
    auto* proc = dynamic_cast<OstrelTileDlgProc*>(map->pblock->GetDesc()->GetUserDlgProc());
    ASSERT_NE(proc, nullptr);
    EXPECT_EQ(proc->map, map);
    EXPECT_EQ(map->pbMaps->GetDesc()->GetUserDlgProc(), nullptr);
    // The other map was never updated: its enabling is that of its block, not of its empty cache.
    auto* other = new OstrelTile;
    // Emptied so that the 23 states counted below can only come from SetThing.
    rollout.enabled.clear();
    rollout.SetParamBlock(other->pblock);  // as the host re-points the rollout first
    proc->SetThing(other);
    EXPECT_EQ(proc->map, other);
    EXPECT_EQ(rollout.enabled.size(), 23u);
    EXPECT_EQ(on(), (std::set<ParamID>{p::softenRad, p::roundRad, p::tileheight, p::tileWidth2, p::tileheight2}));
    // The descriptor outlives this test while the rollout is a local object, so the descriptor has
    // to let go of it. The procedure still points at other and is released before that map is
    // deleted.
    map->pblock->GetDesc()->SetMap(nullptr);
    map->pblock->GetDesc()->ReleaseUserDlgProc();
    if (master) master->DeleteThis();
    other->MaybeAutoDelete();
}

}  // namespace
}  // namespace ostrel::test
