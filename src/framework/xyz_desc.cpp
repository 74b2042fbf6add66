/*
 * Declares the "Mapping" parameter block: for each parameter its id, script name, default, range,
 * dialog control and label. The ids are the ones OstrelXYZ reads in Update and writes in Reset, so
 * an entry added here reaches the pattern only when that class handles it too. Maps share one
 * layout and differ through the constructor's arguments.
 */
#include "framework/xyz_desc.h"

#include "resource.h"

namespace ostrel {

namespace {

// The dialog template behind the block; the control numbers in the parameter table below must
// exist in it.
constexpr int kMappingDialog = 116;
// Used for offsets and angles. The angles are in degrees, as Update converts them to radians. The
// limits match those SetupSpinnerUnits gives a spinner that allows negative values.
constexpr ParamRange kCoordinate = Range(-1000000.0, 1000000.0);
// Variances start at 0 because the random draw in [-1, 1] supplies the sign: a variance of 2
// already swings a value from -2 to 2. The filtering factor borrows the same range.
constexpr ParamRange kVariance = Range(0.0, 1000000.0);

}  // namespace

// The mapping type and the three tiling modes are defaults chosen by each map, and should lie in 0
// to 4, the range of their lists. P_AUTO_CONSTRUCT has the host create the block and store it as
// reference refNo of the owner, so that number must match the owner's own numbering. Scene files
// identify parameters by id, so an id must not be reused for another meaning. Scripts use the
// quoted names, and the seed is plain "seed" there, without the xyz_ prefix.
XYZ_Desc::XYZ_Desc(ClassDesc2* cd, int refNo, BlockID blockId, int mappingTypeDefault, int tileX,
                   int tileY, int tileZ, int rollupFlags)
    : ParamBlockDesc2(
          blockId, L"Mapping", 0, cd, P_AUTO_CONSTRUCT | P_AUTO_UI, refNo, kMappingDialog,
          IDS_MAPPING, 0, rollupFlags,
          {
              IntParam(xyz_map, L"xyz_map", P_ANIMATABLE, mappingTypeDefault, Range(0, 4), IntComboBox(1259), IDS_MAPPING),
              IntParam(xyz_chan, L"xyz_chan", P_ANIMATABLE, 1, Range(1, 99), IntSpinner(1028, 1029), IDS_CHANNEL),
              FloatParam(xyz_offset_x, L"xyz_offset_x", P_ANIMATABLE, 0.0f, kCoordinate, FloatSpinner(1164, 1166), IDS_XYZ_OFFSET_X),
              FloatParam(xyz_offset_y, L"xyz_offset_y", P_ANIMATABLE, 0.0f, kCoordinate, FloatSpinner(1168, 1170), IDS_XYZ_OFFSET_Y),
              FloatParam(xyz_offset_z, L"xyz_offset_z", P_ANIMATABLE, 0.0f, kCoordinate, FloatSpinner(1172, 1174), IDS_XYZ_OFFSET_Z),
              FloatParam(xyz_size_x, L"xyz_size_x", P_ANIMATABLE, 1.0f, Range(0.0001f, 1000000.0), FloatSpinner(1221, 1223), IDS_XYZ_SIZE_X),
              FloatParam(xyz_size_y, L"xyz_size_y", P_ANIMATABLE, 1.0f, Range(0.0001f, 1000000.0), FloatSpinner(1225, 1227), IDS_XYZ_SIZE_Y),
              FloatParam(xyz_size_z, L"xyz_size_z", P_ANIMATABLE, 1.0f, Range(0.0001f, 1000000.0), FloatSpinner(1229, 1231), IDS_XYZ_SIZE_Z),
              FloatParam(xyz_angle_x, L"xyz_angle_x", P_ANIMATABLE, 0.0f, kCoordinate, FloatSpinner(1011, 1013), IDS_XYZ_ANGLE_X),
              FloatParam(xyz_angle_y, L"xyz_angle_y", P_ANIMATABLE, 0.0f, kCoordinate, FloatSpinner(1015, 1017), IDS_XYZ_ANGLE_Y),
              FloatParam(xyz_angle_z, L"xyz_angle_z", P_ANIMATABLE, 0.0f, kCoordinate, FloatSpinner(1019, 1021), IDS_XYZ_ANGLE_Z),
              IntParam(xyz_tile_x, L"xyz_tile_x", P_ANIMATABLE, tileX, Range(0, 4), IntComboBox(1248), IDS_XYZ_TILE_X),
              IntParam(xyz_tile_y, L"xyz_tile_y", P_ANIMATABLE, tileY, Range(0, 4), IntComboBox(1249), IDS_XYZ_TILE_Y),
              IntParam(xyz_tile_z, L"xyz_tile_z", P_ANIMATABLE, tileZ, Range(0, 4), IntComboBox(1250), IDS_XYZ_TILE_Z),
              IntParam(xyz_seed, L"seed", P_ANIMATABLE, 12345, Range(1, 99999), IntSpinner(1219, 1220), IDS_RANDOM_SEED),
              BoolParam(xyz_randByMat, L"randByMat", P_ANIMATABLE, FALSE, SingleCheckBox(1196), IDS_RANDOM_BY_MATERIAL_ID),
              BoolParam(xyz_randByObj, L"randByObj", P_ANIMATABLE, TRUE, SingleCheckBox(1197), IDS_RANDOM_BY_OBJECT),
              BoolParam(xyz_randByPar, L"randByPar", P_ANIMATABLE, FALSE, SingleCheckBox(1198), IDS_RANDOM_BY_PARTICLE),
              FloatParam(xyz_offset_x2, L"xyz_offset_x2", P_ANIMATABLE, 0.0f, kVariance, FloatSpinner(1165, 1167), IDS_XYZ_OFFSET_X2),
              FloatParam(xyz_offset_y2, L"xyz_offset_y2", P_ANIMATABLE, 0.0f, kVariance, FloatSpinner(1169, 1171), IDS_XYZ_OFFSET_Y2),
              FloatParam(xyz_offset_z2, L"xyz_offset_z2", P_ANIMATABLE, 0.0f, kVariance, FloatSpinner(1173, 1175), IDS_XYZ_OFFSET_Z2),
              FloatParam(xyz_size_x2, L"xyz_size_x2", P_ANIMATABLE, 0.0f, kVariance, FloatSpinner(1222, 1224), IDS_XYZ_SIZE_X2),
              FloatParam(xyz_size_y2, L"xyz_size_y2", P_ANIMATABLE, 0.0f, kVariance, FloatSpinner(1226, 1228), IDS_XYZ_SIZE_Y2),
              FloatParam(xyz_size_z2, L"xyz_size_z2", P_ANIMATABLE, 0.0f, kVariance, FloatSpinner(1230, 1232), IDS_XYZ_SIZE_Z2),
              FloatParam(xyz_angle_x2, L"xyz_angle_x2", P_ANIMATABLE, 0.0f, kVariance, FloatSpinner(1012, 1014), IDS_XYZ_ANGLE_X2),
              FloatParam(xyz_angle_y2, L"xyz_angle_y2", P_ANIMATABLE, 0.0f, kVariance, FloatSpinner(1016, 1018), IDS_XYZ_ANGLE_Y2),
              FloatParam(xyz_angle_z2, L"xyz_angle_z2", P_ANIMATABLE, 0.0f, kVariance, FloatSpinner(1020, 1022), IDS_XYZ_ANGLE_Z2),
              BoolParam(xyz_lock, L"xyz_lock", P_ANIMATABLE, TRUE, CheckButton(1097), IDS_XYZ_LOCK),
              FloatParam(xyz_filtering, L"xyz_filtering", P_ANIMATABLE, 0.0f, kVariance, FloatSpinner(1061, 1065), IDS_XYZ_FILTERING),
          }) {}

}  // namespace ostrel
