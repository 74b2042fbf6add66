// The tile map's class descriptor and its three block descriptions. They are statics of this one
// source so that they are built in this order: descriptor, Mapping, main, maps.
#include "framework/xyz_desc.h"
#include "tile/tile_map.h"

namespace ostrel {

namespace {

using namespace tile_main;
using namespace tile_maps;

// The two blocks have separate dialogs, which is why the control ids 1117 and 1125 can appear in
// both descriptions.
constexpr int kMainDialog = 109;
constexpr int kMapsDialog = 113;
// Auto construction makes the host create the block together with the map and store it under the
// reference number given in the description, so tile_ref_main and tile_ref_maps have to agree with
// the map's reference layout.
constexpr int kBlockFlags = P_AUTO_CONSTRUCT | P_AUTO_UI;
// Includes 0, and the pattern size uses this range too, so code that divides by the size has to
// cope with it; OstrelTile::Find answers such a size with mortar.
constexpr ParamRange kSizes = Range(0, 1000000);
// ReadParams turns the full 100 into 0.5 for the tile variations and 1.0 for the joint variations,
// the upper ends of the engine's ranges.
constexpr ParamRange kPercent = Range(0, 100);
// The host's ordinary map channels begin at 1; channel 0 holds vertex colours and cannot be chosen
// here.
constexpr ParamRange kChannels = Range(1, 99);

// Adds no behaviour; it gives the template instance a plain class name.
class OstrelTileClassDesc : public OstrelClassDesc<OstrelTile> {};

// Has to be constructed before the three descriptions, because their constructors register with it
// through the pointer they are given.
OstrelTileClassDesc tileDesc;

// Mapping type and tiling modes repeat what OstrelTile::Reset passes to OstrelXYZ::Reset, so a new
// default belongs in both places.
XYZ_Desc tileXYZDesc(&tileDesc, tile_ref_xyz, tile_xyz_block, MappingType::ChannelRealWorld, TilingMode::Continue,
                     TilingMode::Continue, TilingMode::Continue, ROLLUP_CLOSED);

// The number in OwnersRef is the reference index, tile_ref_first_submap plus the slot: map3 is 2 +
// 2 = 4 and the distortion map, slot 3, is 5. Inserting a slot shifts the numbers after it and
// runs into the Output reference at 9. Saved scenes identify parameters by their ids, so an id in
// use has to keep its number and meaning. style and soften have no range and can hold any int, so
// ReadParams has to check the style before it picks a preset.
ParamBlockDesc2 tileMainDesc(
    tile_main_block, L"params", 0, &tileDesc, kBlockFlags, tile_ref_main, kMainDialog, IDS_PARAMETERS, 0, ROLLUP_OPEN,
    {
        ColorParam(color1, L"color1", P_ANIMATABLE, Color(1.0f, 1.0f, 1.0f), ColorSwatch(1149), IDS_COLOR_1),
        ColorParam(color2, L"color2", P_ANIMATABLE, Color(0.0f, 0.0f, 0.0f), ColorSwatch(1150), IDS_COLOR_2),
        ColorParam(color3, L"color3", P_ANIMATABLE, Color(0.5f, 0.5f, 0.5f), ColorSwatch(1151), IDS_COLOR_3),
        TexmapParam(map1, L"map1", 0, OwnersRef(2, tile_sub_tile), TexmapButton(1157), IDS_MAP_1),
        TexmapParam(map2, L"map2", 0, OwnersRef(3, tile_sub_mortar), TexmapButton(1158), IDS_MAP_2),
        TexmapParam(map3, L"map3", 0, OwnersRef(4, tile_sub_edge), TexmapButton(1159), IDS_MAP_3),
        BoolParam(map1Enabled, L"map1Enabled", 0, TRUE, SingleCheckBox(1117), IDS_MAP_1_ENABLE),
        BoolParam(map2Enabled, L"map2Enabled", 0, TRUE, SingleCheckBox(1125), IDS_MAP_2_ENABLE),
        BoolParam(map3Enabled, L"map3Enabled", 0, TRUE, SingleCheckBox(1126), IDS_MAP_3_ENABLE),
        BoolParam(lockEdge, L"lockEdge", 0, TRUE, CheckButton(1098), IDS_LOCK_EDGE),
        IntParam(style, L"style", 0, TileStyle::Custom, NoRange, IntComboBox(1259), IDS_TILE_STYLE),
        FloatParam(size, L"size", P_ANIMATABLE, 25.0f, kSizes, FloatSpinner(1242, 1243), IDS_TILE_SIZE),
        FloatParam(tileWidth, L"tileWidth", P_ANIMATABLE, 4.0f, kSizes, FloatSpinner(1244, 1246), IDS_TILE_WIDTH),
        FloatParam(tileheight, L"tileheight", P_ANIMATABLE, 2.0f, kSizes, FloatSpinner(1238, 1240), IDS_TILE_HEIGHT),
        FloatParam(edgeWidth, L"edgeWidth", P_ANIMATABLE, 0.1f, kSizes, FloatSpinner(1048, 1050), IDS_TILE_EDGE_WIDTH),
        FloatParam(edgeheight, L"edgeheight", P_ANIMATABLE, 0.1f, kSizes, FloatSpinner(1044, 1046), IDS_TILE_EDGE_HEIGHT),
        FloatParam(tileWidth2, L"tileWidth2", P_ANIMATABLE, 0.0f, kPercent, FloatSpinner(1245, 1247), IDS_TILE_WIDTH_VARIATION),
        FloatParam(tileheight2, L"tileheight2", P_ANIMATABLE, 0.0f, kPercent, FloatSpinner(1239, 1241), IDS_TILE_HEIGHT_VARIATION),
        FloatParam(edgeWidth2, L"edgeWidth2", P_ANIMATABLE, 0.0f, kPercent, FloatSpinner(1049, 1051), IDS_EDGE_WIDTH_VARIATION),
        FloatParam(edgeheight2, L"edgeheight2", P_ANIMATABLE, 0.0f, kPercent, FloatSpinner(1045, 1047), IDS_EDGE_HEIGHT_VARIATION),
        IntParam(soften, L"soften", 0, TileSoften::Round, NoRange, IntComboBox(1235), IDS_TILE_SOFTEN),
        FloatParam(softenRad, L"softenRad", P_ANIMATABLE, 0.1f, kSizes, FloatSpinner(1236, 1237), IDS_TILE_SOFTEN_RADIUS),
        BoolParam(pb_round, L"pb_round", 0, TRUE, SingleCheckBox(1030), IDS_TILE_ROUND),
        FloatParam(roundRad, L"roundRad", P_ANIMATABLE, 0.3f, kSizes, FloatSpinner(1031, 1032), IDS_TILE_ROUND_RADIUS),
        IntParam(pb_auto, L"pb_auto", 0, TileAutoScale::UVNormalizedKeepAspect, NoRange, IntComboBox(1025), IDS_AUTO_SCALING),
        BoolParam(mapUV, L"mapUV", 0, TRUE, SingleCheckBox(1134), IDS_MAP_UV),
        IntParam(uvChannel, L"uvChannel", P_ANIMATABLE, 1, kChannels, PosIntSpinner(1261, 1264), IDS_UVW_CHANNEL),
        FloatParam(pb_randX, L"pb_randX", P_ANIMATABLE, 0.0f, kSizes, FloatSpinner(1165, 1167), IDS_RANDOM_X_OFFSET),
        FloatParam(pb_randY, L"pb_randY", P_ANIMATABLE, 0.0f, kSizes, FloatSpinner(1169, 1171), IDS_RANDOM_Y_OFFSET),
        FloatParam(pb_randSX, L"pb_randSX", P_ANIMATABLE, 0.0f, kSizes, FloatSpinner(1222, 1224), IDS_RANDOM_X_SCALE),
        FloatParam(pb_randSY, L"pb_randSY", P_ANIMATABLE, 0.0f, kSizes, FloatSpinner(1226, 1228), IDS_RANDOM_Y_SCALE),
        BoolParam(pb_lock, L"pb_lock", 0, TRUE, CheckButton(1097), IDS_UNIFORM_SCALE),
        IntParam(rotUV, L"rotUV", 0, TileRotation::Random90, NoRange, IntComboBox(1214), IDS_ROT_UV),
        FloatParam(pb_randRot, L"pb_randRot", P_ANIMATABLE, 0.0f, Range(0, 180), FloatSpinner(1192, 1193), IDS_RANDOM_ROTATION),
        BoolParam(pb_flipX, L"pb_flipX", 0, TRUE, SingleCheckBox(1066), IDS_FLIP_X_AXIS),
        BoolParam(pb_flipY, L"pb_flipY", 0, TRUE, SingleCheckBox(1067), IDS_FLIP_Y_AXIS),
        BoolParam(pb_randZ, L"pb_randZ", 0, TRUE, SingleCheckBox(1194), IDS_SUPPORT),
        BoolParam(pb_center, L"pb_center", 0, TRUE, SingleCheckBox(1135), IDS_CENTER_MAPPING),
        IntParam(pb_center_channel, L"pb_center_channel", P_ANIMATABLE, 1, kChannels, PosIntSpinner(1262, 1265), IDS_UVW_CHANNEL_2),
        TexmapParam(map4, L"map4", 0, OwnersRef(5, tile_sub_distortion), TexmapButton(1039), IDS_DISTORTION_MAP),
        TexmapParam(map5, L"map5", 0, OwnersRef(6, tile_sub_strength), TexmapButton(1040), IDS_DISTORTION_STRENGTH_MAP),
        FloatParam(distortionStr, L"distortionStr", P_ANIMATABLE, 0.1f, Range(0, 1000), FloatSpinner(1036, 1037), IDS_DISTORTION_STRENGTH),
        BoolParam(useDistortion, L"useDistortion", 0, FALSE, SingleCheckBox(1260), IDS_USE_DISTORTION),
        RefTargParam(Output, L"Output", 0, OwnersRef(tile_ref_output), NoUI, IDS_OUTPUT),
        StringParam(pattern, L"pattern", 0, L"0,1,1/.5,.5,1", EditBox(1183), IDS_PATTERN_STRING),
    });

// Slots 5 and 6 continue the main block's reference numbering with 7 and 8. Both switches start
// on, yet the radii stay unscaled until a map is set, because OstrelTile::Enabled needs the switch
// and the map together.
ParamBlockDesc2 tileMapsDesc(
    tile_maps_block, L"params", 0, &tileDesc, kBlockFlags, tile_ref_maps, kMapsDialog, IDS_MAP_PARAMETERS, 0,
    ROLLUP_CLOSED,
    {
        TexmapParam(bmap1, L"bmap1", 0, OwnersRef(7, tile_sub_soften), TexmapButton(1101), IDS_MAP1),
        BoolParam(bmap1Enabled, L"bmap1Enabled", 0, TRUE, SingleCheckBox(1117), IDS_MAPON1),
        TexmapParam(bmap2, L"bmap2", 0, OwnersRef(8, tile_sub_round), TexmapButton(1109), IDS_MAP2),
        BoolParam(bmap2Enabled, L"bmap2Enabled", 0, TRUE, SingleCheckBox(1125), IDS_MAPON2),
    });

}  // namespace

// Hands out the address of the one static descriptor, the same object the block descriptions are
// registered with.
ClassDesc2* OstrelTile::Descriptor() { return &tileDesc; }

// The same object seen through the host's base class, for callers that do not need the ClassDesc2
// interface.
ClassDesc* GetOstrelTileDesc() { return &tileDesc; }

}  // namespace ostrel
