/*
 * Holds the tables for the tile map's main rollout: the strings of its four lists, the parameter
 * that goes with each list, and the ids of the two lock buttons. The constructor passes them to
 * MainRolloutProc and adds no behaviour of its own.
 */
#include "tile/tile_rollouts.h"

#include "tile/tile_map.h"

namespace ostrel {

namespace {

// List positions are the TileStyle, TileSoften, TileRotation and TileAutoScale values.
constexpr int kStyles[] = {
    IDS_STYLE_CUSTOM,         IDS_STYLE_HERRINGBONE,        IDS_STYLE_STACK_BOND,
    IDS_STYLE_STRETCHER_BOND, IDS_STYLE_FLEMISH_STRETCHER_BOND, IDS_STYLE_COMMON_BOND,
    IDS_STYLE_FLEMISH_BOND,   IDS_STYLE_MONK_BOND,          IDS_STYLE_FLEMISH_GARDEN_WALL_BOND,
    IDS_STYLE_ENGLISH_BOND,   IDS_STYLE_ENGLISH_CROSS_BOND, IDS_STYLE_DOUBLE_ENGLISH_CROSS_BOND,
};
constexpr int kSoftenings[] = {IDS_SOFTEN_NONE, IDS_SOFTEN_LINEAR, IDS_SOFTEN_ROUND, IDS_SOFTEN_SMOOTH};
// The half turn stands before the quarter turns because Random180 is 1 and Random90 is 2; sorting
// the entries by angle would make the list show the wrong mode.
constexpr int kRotations[] = {IDS_ROTUV_NONE, IDS_ROTUV_180, IDS_ROTUV_90, IDS_ROTUV_RANDOM};
constexpr int kAutoScales[] = {
    IDS_AUTOSCALE_NO_AUTO_SCALE,     IDS_AUTOSCALE_UV,          IDS_AUTOSCALE_UV_FIT,
    IDS_AUTOSCALE_UV_FIT_KEEP_ASPECT, IDS_AUTOSCALE_UV_NORMALIZED, IDS_AUTOSCALE_UV_NORMALIZED_KEEP_ASPECT,
};

constexpr RolloutList kLists[] = {
    {1259, tile_main::style, kStyles},
    {1235, tile_main::soften, kSoftenings},
    {1214, tile_main::rotUV, kRotations},
    {1025, tile_main::pb_auto, kAutoScales},
};
// Edge lock, then the uniform scale lock.
constexpr int kLockButtons[] = {1098, 1097};

}  // namespace

OstrelTileDlgProc::OstrelTileDlgProc(OstrelTile* owner) : MainRolloutProc(owner, {kLists, {}, kLockButtons}) {}

}  // namespace ostrel
