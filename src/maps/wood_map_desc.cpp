// The wood map's class descriptor and its four block descriptions. They are statics of this one
// source so that they are built in this order: descriptor, Mapping, main, curve, maps.
#include "framework/xyz_desc.h"
#include "maps/wood_map.h"

namespace ostrel {

namespace {

using namespace wood_main;
using wood_curve::curveControl;
using wood_curve::enableCurve;

// Control numbers count per dialog, so 1117, 1125 and 1126 can each be used for a map switch in
// both the main and the maps rollout.
constexpr int kMainDialog = 114;
constexpr int kCurveDialog = 105;
constexpr int kMapsDialog = 115;
// P_AUTO_CONSTRUCT has the descriptor create the block and store it in the reference named in the
// description; P_AUTO_UI builds the rollout from the dialog, title and rollup state that follow
// it. Each of the three blocks here therefore supplies both groups of arguments.
constexpr int kBlockFlags = P_AUTO_CONSTRUCT | P_AUTO_UI;
// The 0 end matters: a strength of 0 cancels the noise it multiplies. radialZ, widthVariation and
// randomSeed share these bounds.
constexpr ParamRange kStrength = Range(0, 1000000);
// The lower bound keeps these values above 0. size and angleRad use it too; AddAngular divides by
// angleRad, and at 0 the ring distance would no longer be finite and RingValue would give 0.
constexpr ParamRange kFrequency = Range(0.001, 1000000);
// Holds gainVariation where the ring value stays in [0, 1]. skew may reach both ends: at 1 the
// profile rises over the whole ring, so f = 0.25 gives 0.25; at 0 it falls from the start, so f =
// 0.25 gives 1.25, folded back to 0.75.
constexpr ParamRange kFraction = Range(0, 1);

// Parameter map N, held in reference N + 6 and shown in sub-map slot N + 4, then its switch.
ParamDef WoodParamMap(int n, const MCHAR* name, int button, StringResID display) {
    // The slot fixes the reference as well: map 1 gets slot 5 and reference 7, map 16 gets slot 20
    // and reference 22. References 2 to 6 belong to the five maps of the main block, so the two
    // sets do not overlap.
    const int slot = WoodParamMapSlot(n);
    return TexmapParam(wood_maps::Map(n), name, 0, OwnersRef(wood_ref_first_submap + slot, slot), TexmapButton(button),
                       display);
}
// Only the parameter id is derived from n; name, control and string come from the caller and must
// be kept in step with the WoodParamMap call for the same n.
ParamDef WoodParamMapSwitch(int n, const MCHAR* name, int checkBox, StringResID display) {
    // On by default, so a newly assigned map is not held back by its switch.
    return BoolParam(wood_maps::Switch(n), name, 0, TRUE, SingleCheckBox(checkBox), display);
}

// Adds nothing to the template; it gives the wood map a descriptor type of its own.
class OstrelWoodClassDesc : public OstrelClassDesc<OstrelWood> {};

// Must stay above the four descriptions: each takes this address in its constructor, and statics
// of one source are built from top to bottom. They are destroyed in reverse, so the descriptor
// also outlives them.
OstrelWoodClassDesc woodDesc;

// Defaults to object XYZ because the pattern is solid: rings lie around z and the grain is
// stretched along it. Tiling continues on all three axes.
XYZ_Desc woodXYZDesc(&woodDesc, wood_ref_xyz, wood_xyz_block, MappingType::ObjectXYZ, TilingMode::Continue,
                     TilingMode::Continue, TilingMode::Continue, ROLLUP_CLOSED);

// Defaults that also exist in WoodParams repeat its initial values, so change both together.
// woodType has no range; its value is a list position, 0 being Radial, and control 1276 is filled
// by OstrelWoodDlgProc, which also captions the grain lock 1099. samples starts at 1 because
// WoodRingsFiltered returns 0 below that; its cost grows with the square, so 4 means 16
// sub-samples and 10 means 100. output has no control and lives only in the owner's reference.
ParamBlockDesc2 woodMainDesc(
    wood_main_block, L"params", 0, &woodDesc, kBlockFlags, wood_ref_main, kMainDialog, IDS_PARAMETERS, 0, ROLLUP_OPEN,
    {
        ColorParam(color1, L"color1", P_ANIMATABLE, Color(0.768f, 0.568f, 0.25f), ColorSwatch(1149), IDS_COLOR_1),
        ColorParam(color2, L"color2", P_ANIMATABLE, Color(0.392f, 0.243f, 0.0f), ColorSwatch(1150), IDS_COLOR_2),
        ColorParam(color3, L"color3", P_ANIMATABLE, Color(0.549f, 0.337f, 0.0f), ColorSwatch(1151), IDS_COLOR_3),
        TexmapParam(map1, L"map1", 0, OwnersRef(2, wood_sub_color1), TexmapButton(1157), IDS_MAP_1),
        TexmapParam(map2, L"map2", 0, OwnersRef(3, wood_sub_color2), TexmapButton(1158), IDS_MAP_2),
        TexmapParam(map3, L"map3", 0, OwnersRef(4, wood_sub_color3), TexmapButton(1159), IDS_MAP_3),
        BoolParam(map1Enabled, L"map1Enabled", 0, TRUE, SingleCheckBox(1117), IDS_MAP_1_ENABLE),
        BoolParam(map2Enabled, L"map2Enabled", 0, TRUE, SingleCheckBox(1125), IDS_MAP_2_ENABLE),
        BoolParam(map3Enabled, L"map3Enabled", 0, TRUE, SingleCheckBox(1126), IDS_MAP_3_ENABLE),
        FloatParam(size, L"size", P_ANIMATABLE, 3.0f, kFrequency, FloatSpinner(1274, 1275), IDS_WOOD_SIZE),
        FloatParam(treshLow, L"treshLow", P_ANIMATABLE, 0.3f, kFraction, FloatSpinner(1253, 1254), IDS_LOW_THRESHOLD),
        FloatParam(treshHigh, L"treshHigh", P_ANIMATABLE, 1.0f, kFraction, FloatSpinner(1251, 1252), IDS_HIGH_THRESHOLD),
        IntParam(woodType, L"woodType", 0, 0, NoRange, IntComboBox(1276), IDS_WOOD_TYPE),
        FloatParam(trunkStr, L"trunkStr", P_ANIMATABLE, 1.0f, kStrength, FloatSpinner(1257, 1258), IDS_TRUNK_WOBBLE_STRENGTH),
        FloatParam(trunkFreq, L"trunkFreq", P_ANIMATABLE, 0.04f, kFrequency, FloatSpinner(1255, 1256), IDS_TRUNK_WOBBLE_FREQUENCY),
        FloatParam(radialStr, L"radialStr", P_ANIMATABLE, 0.25f, kStrength, FloatSpinner(1188, 1189), IDS_RADIAL_NOISE_STRENGTH),
        FloatParam(radialFreq, L"radialFreq", P_ANIMATABLE, 0.1f, kFrequency, FloatSpinner(1186, 1187), IDS_RADIAL_NOISE_FREQUENCY),
        FloatParam(radialZ, L"radialZ", P_ANIMATABLE, 0.01f, kStrength, FloatSpinner(1190, 1191), IDS_RADIAL_NOISE_Z),
        FloatParam(angleStr, L"angleStr", P_ANIMATABLE, 0.1f, kStrength, FloatSpinner(1009, 1010), IDS_ANGULAR_STRENGTH),
        FloatParam(angleFreq, L"angleFreq", P_ANIMATABLE, 1.0f, kFrequency, FloatSpinner(1005, 1006), IDS_ANGULAR_FREQUENCY),
        FloatParam(angleRad, L"angleRad", P_ANIMATABLE, 15.0f, kFrequency, FloatSpinner(1007, 1008), IDS_ANGULAR_RADIUS),
        FloatParam(grainStr, L"grainStr", P_ANIMATABLE, 0.2f, kStrength, FloatSpinner(1087, 1088), IDS_GRAIN_AMOUNT),
        FloatParam(grainFreq, L"grainFreq", P_ANIMATABLE, 5.0f, kFrequency, FloatSpinner(1085, 1086), IDS_GRAIN_FREQUENCY),
        BoolParam(grainLock, L"grainLock", 0, FALSE, CheckButton(1099), IDS_LOCK_GRAIN),
        FloatParam(widthVariation, L"widthVariation", P_ANIMATABLE, 0.5f, kStrength, FloatSpinner(1272, 1273), IDS_WIDTH_VARIATION),
        FloatParam(gainVariation, L"gainVariation", P_ANIMATABLE, 0.75f, kFraction, FloatSpinner(1077, 1078), IDS_GAIN_VARIATION),
        FloatParam(randomSeed, L"randomSeed", P_ANIMATABLE, 12.345f, kStrength, FloatSpinner(1219, 1220), IDS_RANDOM_SEED),
        FloatParam(skew, L"skew", P_ANIMATABLE, 0.75f, kFraction, FloatSpinner(1233, 1234), IDS_SKEW),
        IntParam(samples, L"samples", P_ANIMATABLE, 4, Range(1, 1000000), IntSpinner(1217, 1218), IDS_SAMPLES),
        TexmapParam(map4, L"map4", 0, OwnersRef(5, wood_sub_distortion), TexmapButton(1039), IDS_DISTORTION_MAP),
        TexmapParam(map5, L"map5", 0, OwnersRef(6, wood_sub_strength), TexmapButton(1040), IDS_DISTORTION_STRENGTH_MAP),
        FloatParam(distortionStr, L"distortionStr", P_ANIMATABLE, 0.1f, Range(0, 1000), FloatSpinner(1036, 1037), IDS_DISTORTION_STRENGTH),
        BoolParam(useDistortion, L"useDistortion", 0, FALSE, SingleCheckBox(1260), IDS_USE_DISTORTION),
        RefTargParam(output, L"output", 0, OwnersRef(wood_ref_output), NoUI, IDS_OUTPUT),
    });

// The curve is off by default. The control sits in a reference of the owner and has no automatic
// control, so the rollout's procedure has to display it.
ParamBlockDesc2 woodCurveDesc(
    wood_curve_block, L"params", 0, &woodDesc, kBlockFlags, wood_ref_curve_block, kCurveDialog, IDS_CURVE_PARAMETERS,
    0, ROLLUP_CLOSED,
    {
        BoolParam(enableCurve, L"enableCurve", 0, FALSE, SingleCheckBox(1052), IDS_USE_CURVE),
        // Shown in the rollout's placeholder 1033 by the curve rollout's procedure.
        RefTargParam(curveControl, L"curveControl", 0, OwnersRef(wood_ref_curve_control), NoUI, IDS_CURVE_CONTROL),
    });

// Control numbers do not run with N: they follow the names sorted as text, 1, 10 to 16, then 2 to
// 9, so map 2 has button 1109 and map 10 has 1102. Each switch is its button plus 16, as in 1109
// and 1125. Keep both patterns in mind when adding or moving a row.
ParamBlockDesc2 woodMapsDesc(
    wood_maps_block, L"params", 0, &woodDesc, kBlockFlags, wood_ref_maps, kMapsDialog, IDS_MAP_PARAMETERS, 0,
    ROLLUP_CLOSED,
    {
        WoodParamMap(1, L"bmap1", 1101, IDS_MAP1),    WoodParamMapSwitch(1, L"bmap1Enabled", 1117, IDS_MAPON1),
        WoodParamMap(2, L"bmap2", 1109, IDS_MAP2),    WoodParamMapSwitch(2, L"bmap2Enabled", 1125, IDS_MAPON2),
        WoodParamMap(3, L"bmap3", 1110, IDS_MAP3),    WoodParamMapSwitch(3, L"bmap3Enabled", 1126, IDS_MAPON3),
        WoodParamMap(4, L"bmap4", 1111, IDS_MAP4),    WoodParamMapSwitch(4, L"bmap4Enabled", 1127, IDS_MAPON4),
        WoodParamMap(5, L"bmap5", 1112, IDS_MAP5),    WoodParamMapSwitch(5, L"bmap5Enabled", 1128, IDS_MAPON5),
        WoodParamMap(6, L"bmap6", 1113, IDS_MAP6),    WoodParamMapSwitch(6, L"bmap6Enabled", 1129, IDS_MAPON6),
        WoodParamMap(7, L"bmap7", 1114, IDS_MAP7),    WoodParamMapSwitch(7, L"bmap7Enabled", 1130, IDS_MAPON7),
        WoodParamMap(8, L"bmap8", 1115, IDS_MAP8),    WoodParamMapSwitch(8, L"bmap8Enabled", 1131, IDS_MAPON8),
        WoodParamMap(9, L"bmap9", 1116, IDS_MAP9),    WoodParamMapSwitch(9, L"bmap9Enabled", 1132, IDS_MAPON9),
        WoodParamMap(10, L"bmap10", 1102, IDS_MAP10), WoodParamMapSwitch(10, L"bmap10Enabled", 1118, IDS_MAPON10),
        WoodParamMap(11, L"bmap11", 1103, IDS_MAP11), WoodParamMapSwitch(11, L"bmap11Enabled", 1119, IDS_MAPON11),
        WoodParamMap(12, L"bmap12", 1104, IDS_MAP12), WoodParamMapSwitch(12, L"bmap12Enabled", 1120, IDS_MAPON12),
        WoodParamMap(13, L"bmap13", 1105, IDS_MAP13), WoodParamMapSwitch(13, L"bmap13Enabled", 1121, IDS_MAPON13),
        WoodParamMap(14, L"bmap14", 1106, IDS_MAP14), WoodParamMapSwitch(14, L"bmap14Enabled", 1122, IDS_MAPON14),
        WoodParamMap(15, L"bmap15", 1107, IDS_MAP15), WoodParamMapSwitch(15, L"bmap15Enabled", 1123, IDS_MAPON15),
        WoodParamMap(16, L"bmap16", 1108, IDS_MAP16), WoodParamMapSwitch(16, L"bmap16Enabled", 1124, IDS_MAPON16),
    });

}  // namespace

// Hands out the one static descriptor, which callers must not delete.
ClassDesc2* OstrelWood::Descriptor() { return &woodDesc; }

// The same object as Descriptor returns, seen through its base class; with that method it is the
// way to reach woodDesc from other sources, since the anonymous namespace hides the name.
ClassDesc* GetOstrelWoodDesc() { return &woodDesc; }

}  // namespace ostrel
