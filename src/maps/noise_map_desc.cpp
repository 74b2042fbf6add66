// The noise map's class descriptor and its four block descriptions. They are statics of this one
// source so that they are built in this order: descriptor, Mapping, main, curve, maps.
#include "framework/xyz_desc.h"
#include "maps/noise_map.h"

namespace ostrel {

namespace {

using namespace noise_main;
using noise_curve::curveControl;
using noise_curve::enableCurve;
using noise_maps::Map;
using noise_maps::Switch;

constexpr int kMainDialog = 103;
constexpr int kCurveDialog = 105;
constexpr int kMapsDialog = 108;
// P_AUTO_CONSTRUCT has the class descriptor create the block and put it in the reference number
// that follows the flags; P_AUTO_UI has it build the rollout from the dialog, title and rollup
// arguments after that.
constexpr int kBlockFlags = P_AUTO_CONSTRUCT | P_AUTO_UI;

// A parameter map and its switch; map N is held in reference N + 5 and shown in sub-map slot N + 3.
ParamDef ParamMap(int n, const MCHAR* name, int button, StringResID display) {
    // Reference and sub-map slot both come from ParamMapSlot, so they cannot drift apart. Map 1
    // gets slot 4 and reference 6, directly after the main block's map4 (slot 3, reference 5); map
    // 14 ends at slot 17 and reference 19.
    return TexmapParam(Map(n), name, 0, OwnersRef(noise_ref_first_submap + ParamMapSlot(n), ParamMapSlot(n)),
                       TexmapButton(button), display);
}
// A switch is a plain value in the block, so unlike its map it takes no reference or sub-map slot.
// It starts on, and with flags of 0 it cannot be animated.
ParamDef ParamMapSwitch(int n, const MCHAR* name, int checkBox, StringResID display) {
    return BoolParam(Switch(n), name, 0, TRUE, SingleCheckBox(checkBox), display);
}

class OstrelNoiseClassDesc : public OstrelClassDesc<OstrelNoise> {};

// The block descriptions below take this object's address and register with it while they are
// being constructed. A description placed above it would register with an object whose constructor
// has not run yet.
OstrelNoiseClassDesc noiseDesc;

// New maps start in object space with Continue tiling on all three axes. This rollout starts
// closed, as do curve and maps; only main starts open.
XYZ_Desc noiseXYZDesc(&noiseDesc, noise_ref_xyz, noise_xyz_block, MappingType::ObjectXYZ, TilingMode::Continue,
                      TilingMode::Continue, TilingMode::Continue, ROLLUP_CLOSED);

// The four maps here spell out what ParamMap computes for the others: the reference is the slot
// plus 2, so map3 in slot 2 is reference 4. Moving the first sub-map reference means editing these
// numbers by hand. The list parameters store a position in the string tables of the rollout
// source: the default noise_function of 1 is Perlin 3D, UVWdistortion 1 is radial, and fractalType
// 0 is none. The output has NoUI because it is held as a reference to an object, not edited by a
// control of this dialog.
ParamBlockDesc2 noiseMainDesc(
    noise_main_block, L"params", 0, &noiseDesc, kBlockFlags, noise_ref_main, kMainDialog, IDS_PARAMETERS, 0,
    ROLLUP_OPEN,
    {
        ColorParam(color1, L"color1", P_ANIMATABLE, Color(0.0f, 0.0f, 0.0f), ColorSwatch(1149), IDS_COLOR_1),
        ColorParam(color2, L"color2", P_ANIMATABLE, Color(1.0f, 1.0f, 1.0f), ColorSwatch(1150), IDS_COLOR_2),
        TexmapParam(map1, L"map1", 0, OwnersRef(2, 0), TexmapButton(1157), IDS_MAP_1),
        TexmapParam(map2, L"map2", 0, OwnersRef(3, 1), TexmapButton(1158), IDS_MAP_2),
        BoolParam(map1Enabled, L"map1Enabled", 0, TRUE, SingleCheckBox(1117), IDS_MAP_1_ENABLE),
        BoolParam(map2Enabled, L"map2Enabled", 0, TRUE, SingleCheckBox(1125), IDS_MAP_2_ENABLE),
        FloatParam(size, L"size", P_ANIMATABLE, 25.0f, Range(0.001, 1000000.0), FloatSpinner(1147, 1148), IDS_NOISE_SIZE),
        FloatParam(thresholdLow, L"thresholdLow", P_ANIMATABLE, 0.0f, Range(0, 1000), FloatSpinner(1155, 1156), IDS_LOW_THRESHOLD),
        FloatParam(thresholdHigh, L"thresholdHigh", P_ANIMATABLE, 1.0f, Range(0, 1000), FloatSpinner(1153, 1154), IDS_HIGH_THRESHOLD),
        FloatParam(phase, L"phase", P_ANIMATABLE, 0.0f, Range(-1000, 1000), FloatSpinner(1145, 1146), IDS_NOISE_PHASE),
        IntParam(noise_function, L"noise_function", 0, 1, NoRange, IntComboBox(1152), IDS_NOISE_FUNCTION),
        IntParam(worleyDistance, L"worleyDistance", 0, 0, NoRange, IntComboBox(1277), IDS_WORLEY_DISTANCE),
        FloatParam(wF1, L"wF1", P_ANIMATABLE, 1.0f, Range(-1000, 1000), FloatSpinner(1053, 1054), IDS_F1),
        FloatParam(wF2, L"wF2", P_ANIMATABLE, 0.0f, Range(-1000, 1000), FloatSpinner(1055, 1056), IDS_F2),
        FloatParam(wF3, L"wF3", P_ANIMATABLE, 0.0f, Range(-1000, 1000), FloatSpinner(1057, 1058), IDS_F3),
        FloatParam(wF4, L"wF4", P_ANIMATABLE, 0.0f, Range(-1000, 1000), FloatSpinner(1059, 1060), IDS_F4),
        FloatParam(worleySpread, L"worleySpread", P_ANIMATABLE, 3.0f, Range(0, 1000), FloatSpinner(1278, 1280), IDS_WORLEY_SPREAD),
        IntParam(fractalType, L"fractalType", 0, 0, NoRange, IntComboBox(1076), IDS_FRACTAL_TYPE),
        FloatParam(levels, L"levels", P_ANIMATABLE, 3.0f, Range(1, 20), FloatSpinner(1143, 1144), IDS_NOISE_LEVELS),
        FloatParam(fractalGain, L"fractalGain", P_ANIMATABLE, 0.0f, Range(0, 100), FloatSpinner(1068, 1069), IDS_FRACTAL_GAIN),
        FloatParam(fractalOffset, L"fractalOffset", P_ANIMATABLE, 0.0f, Range(0, 100), FloatSpinner(1074, 1075), IDS_FRACTAL_OFFSET),
        FloatParam(fractalH, L"fractalH", P_ANIMATABLE, 0.0f, Range(0, 100), FloatSpinner(1070, 1071), IDS_FRACTAL_H),
        FloatParam(fractalLacunarity, L"fractalLacunarity", P_ANIMATABLE, 0.0f, Range(0, 100), FloatSpinner(1072, 1073), IDS_FRACTAL_LACUNARITY),
        TexmapParam(map3, L"map3", 0, OwnersRef(4, 2), TexmapButton(1039), IDS_DISTORTION_MAP),
        TexmapParam(map4, L"map4", 0, OwnersRef(5, 3), TexmapButton(1038), IDS_DISTORTION_STRENGTH_MAP),
        FloatParam(distortionStr, L"distortionStr", P_ANIMATABLE, 0.1f, Range(0, 1000), FloatSpinner(1036, 1037), IDS_DISTORTION_STRENGTH),
        BoolParam(useDistortion, L"useDistortion", 0, FALSE, SingleCheckBox(1260), IDS_USE_DISTORTION),
        IntParam(UVWdistortion, L"UVWdistortion", 0, 1, NoRange, IntComboBox(1043), IDS_UVW_DISTORTION),
        RefTargParam(output, L"output", 0, OwnersRef(noise_ref_output), NoUI, IDS_OUTPUT),
    });

// Two references are involved: the block itself sits in noise_ref_curve_block, while the curve
// control it names sits in the map's own noise_ref_curve_control. The curve starts switched off.
ParamBlockDesc2 noiseCurveDesc(
    noise_curve_block, L"params", 0, &noiseDesc, kBlockFlags, noise_ref_curve_block, kCurveDialog,
    IDS_CURVE_PARAMETERS, 0, ROLLUP_CLOSED,
    {
        BoolParam(enableCurve, L"enableCurve", 0, FALSE, SingleCheckBox(1052), IDS_USE_CURVE),
        // Shown in the rollout's placeholder 1033 by the curve rollout's procedure.
        RefTargParam(curveControl, L"curveControl", 0, OwnersRef(noise_ref_curve_control), NoUI, IDS_CURVE_CONTROL),
    });

// Each check box ID is its button's ID plus 16, for example 1101 and 1117, or 1106 and 1122. The
// button IDs do not follow the map number, since maps 10 to 14 take 1102 to 1106 and maps 2 to 9
// take 1109 to 1116, so they are listed and not computed. IDs 1117 and 1125 also occur in the main
// block, which is no clash because control IDs need to be unique only within one dialog.
ParamBlockDesc2 noiseMapsDesc(
    noise_maps_block, L"params", 0, &noiseDesc, kBlockFlags, noise_ref_maps, kMapsDialog, IDS_MAP_PARAMETERS, 0,
    ROLLUP_CLOSED,
    {
        ParamMap(1, L"bmap1", 1101, IDS_MAP1),    ParamMapSwitch(1, L"bmap1Enabled", 1117, IDS_MAPON1),
        ParamMap(2, L"bmap2", 1109, IDS_MAP2),    ParamMapSwitch(2, L"bmap2Enabled", 1125, IDS_MAPON2),
        ParamMap(3, L"bmap3", 1110, IDS_MAP3),    ParamMapSwitch(3, L"bmap3Enabled", 1126, IDS_MAPON3),
        ParamMap(4, L"bmap4", 1111, IDS_MAP4),    ParamMapSwitch(4, L"bmap4Enabled", 1127, IDS_MAPON4),
        ParamMap(5, L"bmap5", 1112, IDS_MAP5),    ParamMapSwitch(5, L"bmap5Enabled", 1128, IDS_MAPON5),
        ParamMap(6, L"bmap6", 1113, IDS_MAP6),    ParamMapSwitch(6, L"bmap6Enabled", 1129, IDS_MAPON6),
        ParamMap(7, L"bmap7", 1114, IDS_MAP7),    ParamMapSwitch(7, L"bmap7Enabled", 1130, IDS_MAPON7),
        ParamMap(8, L"bmap8", 1115, IDS_MAP8),    ParamMapSwitch(8, L"bmap8Enabled", 1131, IDS_MAPON8),
        ParamMap(9, L"bmap9", 1116, IDS_MAP9),    ParamMapSwitch(9, L"bmap9Enabled", 1132, IDS_MAPON9),
        ParamMap(10, L"bmap10", 1102, IDS_MAP10), ParamMapSwitch(10, L"bmap10Enabled", 1118, IDS_MAPON10),
        ParamMap(11, L"bmap11", 1103, IDS_MAP11), ParamMapSwitch(11, L"bmap11Enabled", 1119, IDS_MAPON11),
        ParamMap(12, L"bmap12", 1104, IDS_MAP12), ParamMapSwitch(12, L"bmap12Enabled", 1120, IDS_MAPON12),
        ParamMap(13, L"bmap13", 1105, IDS_MAP13), ParamMapSwitch(13, L"bmap13Enabled", 1121, IDS_MAPON13),
        ParamMap(14, L"bmap14", 1106, IDS_MAP14), ParamMapSwitch(14, L"bmap14Enabled", 1122, IDS_MAPON14),
    });

}  // namespace

// Hands out the same static object as GetOstrelNoiseDesc; callers must not delete it.
ClassDesc2* OstrelNoise::Descriptor() { return &noiseDesc; }

ClassDesc* GetOstrelNoiseDesc() { return &noiseDesc; }

}  // namespace ostrel
