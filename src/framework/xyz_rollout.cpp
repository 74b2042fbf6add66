/*
 * Describes the mapping rollout's lists and lock button as tables for ListRolloutProc, and
 * refreshes which controls are enabled when a dialog opens or the rollout moves to another map.
 */
#include "framework/xyz_rollout.h"

#include "framework/ostrel_xyz.h"
#include "framework/xyz_desc.h"
#include "host/core.h"
#include "resource.h"

namespace ostrel {

namespace {

// List positions are the MappingType and TilingMode values.
constexpr int kMappingTypes[] = {
    IDS_MAPPINGTYPE_EXPLICIT_MAP_CHANNEL_2D, IDS_MAPPINGTYPE_EXPLICIT_MAP_CHANNEL_REAL_WORLD,
    IDS_MAPPINGTYPE_OBJECT_XYZ, IDS_MAPPINGTYPE_WORLD_XYZ, IDS_MAPPINGTYPE_SCREEN,
};
constexpr int kTilingModes[] = {IDS_TILING_CONTINUE, IDS_TILING_STRETCH, IDS_TILING_TILE, IDS_TILING_MIRROR,
                                IDS_TILING_NONE};
constexpr RolloutList kLists[] = {
    {1259, xyz_map, kMappingTypes},
    {1248, xyz_tile_x, kTilingModes},
    {1249, xyz_tile_y, kTilingModes},
    {1250, xyz_tile_z, kTilingModes},
};
constexpr int kLockButtons[] = {1097};

}  // namespace

OstrelXYZDlgProc::OstrelXYZDlgProc(ReferenceTarget* m) : ListRolloutProc({kLists, {}, kLockButtons}), owner(m) {}

// A null map, or one without parameter blocks, is still stored as the owner but leaves the
// enabling as it was.
void OstrelXYZDlgProc::SetThing(ReferenceTarget* m) {
    owner = m;
    // Every map numbers its coordinate block last.
    if (owner && owner->NumParamBlocks() > 0)
        OstrelXYZ::EnableControls(owner->GetParamBlock(owner->NumParamBlocks() - 1), GetCOREInterface()->GetTime());
}

// The block comes from the dialog's own parameter map, so the owner plays no part here.
void OstrelXYZDlgProc::InitDialog(TimeValue t, IParamMap2* pmap, HWND) {
    if (pmap) OstrelXYZ::EnableControls(pmap->GetParamBlock(), t);
}

}  // namespace ostrel
