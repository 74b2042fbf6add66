// The tile map: bricks or tiles in a preset bond, a herringbone or the user's pattern text,
// separated by mortar, with softened and rounded edges, and optionally a UVW, centre and id of
// their own for the maps that colour each tile.
#pragma once

#include "framework/map_base.h"
#include "framework/ostrel_sc.h"
#include "tile/tile_uvw.h"

#include "resource.h"

namespace ostrel {

// Parameters of the main block.
namespace tile_main {
enum : ParamID {
    style = 0,
    size = 1,
    tileWidth = 2,
    tileheight = 3,
    edgeWidth = 4,
    edgeheight = 5,
    tileWidth2 = 6,
    tileheight2 = 7,
    edgeWidth2 = 8,
    edgeheight2 = 9,
    soften = 10,
    softenRad = 11,
    pb_round = 12,
    roundRad = 13,
    mapUV = 14,
    uvChannel = 15,
    pb_randX = 16,
    pb_randY = 17,
    pb_randSX = 18,
    pb_randSY = 19,
    rotUV = 20,
    pb_randRot = 21,
    pb_flipX = 22,
    pb_flipY = 23,
    pb_randZ = 24,
    pb_center = 25,
    pb_center_channel = 26,
    pb_lock = 27,
    map4 = 28,
    map5 = 29,
    useDistortion = 30,
    distortionStr = 31,
    lockEdge = 32,
    color1 = 33,
    color2 = 34,
    color3 = 35,
    map1 = 36,
    map2 = 37,
    map3 = 38,
    map1Enabled = 39,
    map2Enabled = 40,
    map3Enabled = 41,
    Output = 42,
    pattern = 43,
    pb_auto = 44,
};
}  // namespace tile_main

// Parameters of the maps block: the soften and round radius maps and their switches.
namespace tile_maps {
enum : ParamID { bmap1 = 0, bmap2 = 1, bmap1Enabled = 2, bmap2Enabled = 3 };
}

enum TileBlockID : BlockID { tile_xyz_block = 0, tile_main_block = 1, tile_maps_block = 2 };
enum TileRef : int { tile_ref_xyz = 0, tile_ref_main = 1, tile_ref_first_submap = 2, tile_ref_output = 9, tile_ref_maps = 10 };

// Sub-map slots: tile, mortar and edge colours, distortion and strength, the two radius maps.
enum TileSubMap : int {
    tile_sub_tile = 0,
    tile_sub_mortar = 1,
    tile_sub_edge = 2,
    tile_sub_distortion = 3,
    tile_sub_strength = 4,
    tile_sub_soften = 5,
    tile_sub_round = 6,
};

// The tile map has no curve; it answers the resource-maker query with the host's defaults.
class OstrelTile : public OstrelOutputMap<OstrelTile, 7>, public ResourceMakerCallback {
public:
    static ClassDesc2* Descriptor();
    static constexpr Class_ID kClassID{0x7cb81794, 0x2c029e21};
    static constexpr int kClassNameId = IDS_CLASS_TILE;
    static constexpr const MCHAR* kInternalName = L"OstrelTile";
    static constexpr MapRef kRefs[] = {
        BlockRef(MapBlock::XYZ, IDS_COORDINATES),
        BlockRef(MapBlock::Main, IDS_PARAMETERS),
        OutputRef(IDS_OUTPUT),
        BlockRef(MapBlock::Maps, IDS_MAP_PARAMETERS),
    };
    static constexpr int kFirstSubMapRef = tile_ref_first_submap;
    static constexpr SubMapSlot kSubMaps[7] = {
        {IDS_COLOR_1, MapBlock::Main, tile_main::map1},
        {IDS_COLOR_2, MapBlock::Main, tile_main::map2},
        {IDS_COLOR_3, MapBlock::Main, tile_main::map3},
        {IDS_DISTORTION_MAP, MapBlock::Main, tile_main::map4},
        {IDS_DISTORTION_STRENGTH_MAP, MapBlock::Main, tile_main::map5},
        {IDS_MAP1, MapBlock::Maps, tile_maps::bmap1},
        {IDS_MAP2, MapBlock::Maps, tile_maps::bmap2},
    };
    static constexpr MapBlock kBlocks[] = {MapBlock::Main, MapBlock::Maps, MapBlock::XYZ};
    static constexpr MapBlock kRefreshedBlocks[] = {MapBlock::Main, MapBlock::XYZ};
    static constexpr int kCloneOrder[] = {tile_ref_xyz, tile_ref_output, tile_ref_main, tile_ref_maps};
    static constexpr bool kPassLocalized = true;
    static constexpr AColor kNeutral{0.0f, 0.0f, 0.0f, 1.0f};

    // What Update caches for the evaluations.
    float size = 0.0f;
    TileParam tileParam;  // its pattern stays null; each evaluation's copy points at tilePattern
    BOOL lockEdge = FALSE;
    int uvChannel = 0;
    int pb_center_channel = 0;
    TilePattern tilePattern;
    bool useParamMaps = false;  // a radius map is set and switched on
    BOOL useDistortion = FALSE;
    float distortionStr = 0.0f;
    Color color1{0.0f, 0.0f, 0.0f};  // tile, clamped to [0, 1]
    Color color2{0.0f, 0.0f, 0.0f};  // mortar
    Color color3{0.0f, 0.0f, 0.0f};  // soft edge

    OstrelTile() {
        xyz.useUvwBumpBasis = TRUE;
        Construct();
    }

    void Reset() override;
    Point3 EvalNormalPerturb(ShadeContext& sc) override;

    // Greys out the main rollout's controls the block's settings do not use and shows the six size
    // spinners in scene units for the mapping types that have them; nothing while it is closed.
    void EnableControls(TimeValue t);
    // The same at the host's current time, as a rollout that opens asks for it.
    void EnableControls() { EnableControls(GetCOREInterface()->GetTime()); }
    // The engine settings of one sample: the cached ones, pointing at the pattern, with the two
    // radii scaled by their maps.
    TileParam GetTileParam(ShadeContext& sc) const;
    Point3 GetDistortion(ShadeContext& sc) const;
    AColor GetSlotColor(int i, ShadeContext& sc) const;
    float GetSlotMono(int i, ShadeContext& sc) const;
    Point3 GetSlotPerturb(int i, ShadeContext& sc) const;

    // The skeleton's hooks.
    void ReadParams(TimeValue t);
    void InstallRolloutProcs();
    bool ComputeColor(ShadeContext& sc, AColor& c);

private:
    // The tile search at the coordinate helper's point, moved and divided by the size.
    Point3 ToPatternSpace(ShadeContext& sc, Point3 p) const;
    TilePoint Find(const Point3& p, const TileParam& tp) const;
    const Color& SlotColor(int i) const;
    bool Enabled(int slot) const { return mapOn[slot] && subMaps[slot]; }
    int EdgeSlot() const { return lockEdge ? tile_sub_mortar : tile_sub_edge; }
    bool NeedsTileContext() const { return tileParam.mapUV || tileParam.randZ || tileParam.center; }
    void FillTileContext(OstrelSC& tsc, const TilePoint& t) const;
};

ClassDesc* GetOstrelTileDesc();

}  // namespace ostrel
