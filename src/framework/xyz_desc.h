// The "Mapping" block that every map carries: its parameter ids and its description, of which each
// map source builds one instance with its own reference number, block id and defaults.
#pragma once

#include "host/paramblock.h"

namespace ostrel {

// Parameter ids of the "Mapping" block.
enum XYZParamID : ParamID {
    xyz_map = 0,
    xyz_chan = 1,
    xyz_offset_x = 2,
    xyz_offset_y = 3,
    xyz_offset_z = 4,
    xyz_size_x = 5,
    xyz_size_y = 6,
    xyz_size_z = 7,
    xyz_angle_x = 8,
    xyz_angle_y = 9,
    xyz_angle_z = 10,
    xyz_tile_x = 11,
    xyz_tile_y = 12,
    xyz_tile_z = 13,
    xyz_offset_x2 = 14,
    xyz_offset_y2 = 15,
    xyz_offset_z2 = 16,
    xyz_size_x2 = 17,
    xyz_size_y2 = 18,
    xyz_size_z2 = 19,
    xyz_angle_x2 = 20,
    xyz_angle_y2 = 21,
    xyz_angle_z2 = 22,
    xyz_seed = 23,
    xyz_randByMat = 24,
    xyz_randByObj = 25,
    xyz_randByPar = 26,
    xyz_lock = 27,
    xyz_filtering = 28,
};

// A spinner of the "Mapping" rollout that follows the mapping type's units.
struct XYZUnitSpinner {
    ParamID id;
    int edit;
    int spin;
    bool allowNegative;
};

// In the order in which the rollout rebuilds them.
inline constexpr XYZUnitSpinner kXYZUnitSpinners[] = {
    {xyz_offset_x, 1164, 1166, true},   {xyz_offset_y, 1168, 1170, true},
    {xyz_offset_z, 1172, 1174, true},   {xyz_size_x, 1221, 1223, false},
    {xyz_size_y, 1225, 1227, false},    {xyz_size_z, 1229, 1231, false},
    {xyz_offset_x2, 1165, 1167, false}, {xyz_offset_y2, 1169, 1171, false},
    {xyz_offset_z2, 1173, 1175, false}, {xyz_size_x2, 1222, 1224, false},
    {xyz_size_y2, 1226, 1228, false},   {xyz_size_z2, 1230, 1232, false},
};

class XYZ_Desc : public ParamBlockDesc2 {
public:
    XYZ_Desc(ClassDesc2* cd, int refNo, BlockID blockId, int mappingTypeDefault, int tileX,
             int tileY, int tileZ, int rollupFlags);
};

}  // namespace ostrel
