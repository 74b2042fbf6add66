// The gradient map's class descriptor and its three block descriptions. They are statics of this
// one source so that they are built in this order: descriptor, Mapping, main, curve.
#include "framework/xyz_desc.h"
#include "gradient/gradient_map.h"

namespace ostrel {

namespace {

using namespace gradient_main;
using gradient_curve::curveControl;
using gradient_curve::enableCurve;

constexpr int kMainDialog = 104;
constexpr int kCurveDialog = 105;
// P_AUTO_CONSTRUCT has the SDK create each block and attach it at the reference number passed
// after the flags; P_AUTO_UI makes the dialog, title and rollup arguments apply. Flags and
// arguments therefore have to change together.
constexpr int kBlockFlags = P_AUTO_CONSTRUCT | P_AUTO_UI;
// The key mirrors follow the ramp control's selection and are not saved.
constexpr int kKeyMirror = P_TRANSIENT;
// The tile switch has no text of its own in the string table; its internal name stands for it.
constexpr StringResID kNoDisplayName = 0;

class OstrelGradientClassDesc : public OstrelClassDesc<OstrelGradient> {};

// Each block description below takes this object's address and registers with it while being
// constructed, so the descriptor has to be complete first. Statics of one source are initialised
// in the order of their definitions, which makes this position in the file significant.
OstrelGradientClassDesc gradientDesc;

// Block ids and reference numbers are separate sequences: here both are 0 and for the main block
// both are 1, but the curve block is block 2 at reference 4.
XYZ_Desc gradientXYZDesc(&gradientDesc, gradient_ref_xyz, gradient_xyz_block, MappingType::Channel2D,
                         TilingMode::Stretch, TilingMode::Stretch, TilingMode::Stretch, ROLLUP_CLOSED);

// Parameters are identified by their ParamID, not by their place in this list, so submaps may
// stand third although its id is 0. For mapTex, keyTex and disTex the reference and slot passed to
// OwnersRef must agree with GradientRef, GradientSubMap and kSubMaps. The three tables are
// parallel, and KeyCount takes the shortest, so a key exists once all three hold it. The combo box
// parameters carry no range: for an unknown number GradientShape gives 0 and ApplyRange false. The
// default range of 0 to 1 leaves a position such as 0.25 unchanged.
ParamBlockDesc2 gradientMainDesc(
    gradient_main_block, L"params", 0, &gradientDesc, kBlockFlags, gradient_ref_main, kMainDialog, IDS_PARAMETERS, 0,
    ROLLUP_OPEN,
    {
        TexmapParam(mapTex, L"mapTex", 0, OwnersRef(gradient_ref_map, gradient_sub_map), TexmapButton(1133), IDS_MAP),
        NodeParam(node, L"node", 0, ParamRef{}, PickNodeButton(1142), IDS_NODE),
        TexmapTabParam(submaps, L"submaps", P_SUBANIM, IDS_KEY_MAPS),
        AColorTabParam(colors, L"colors", P_ANIMATABLE, IDS_KEY_COLORS),
        FloatTabParam(positions, L"positions", P_ANIMATABLE, IDS_KEY_POSITIONS),
        TexmapParam(keyTex, L"keyTex", kKeyMirror | P_INVISIBLE, OwnersRef(gradient_ref_key, gradient_sub_key),
                    TexmapButton(1096), IDS_KEY_TEXTURE),
        IntParam(keyNum, L"keyNum", kKeyMirror, 0, Range(0, 100000), IntSpinner(1092, 1093), IDS_KEY_NUMBER),
        FloatParam(keyPos, L"keyPos", kKeyMirror, 0.0f, Range(0, 1), FloatSpinner(1094, 1095), IDS_KEY_POSITION),
        ColorParam(keyCol, L"keyCol", kKeyMirror, Color(0.0f, 0.0f, 0.0f), ColorSwatch(1091), IDS_KEY_COLOR),
        IntParam(type, L"type", P_ANIMATABLE, 0, NoRange, IntComboBox(1083), IDS_GRADIENT_TYPE),
        IntParam(interpolation, L"interpolation", P_ANIMATABLE, 0, NoRange, IntComboBox(1080), IDS_GRADIENT_INTERPOLATION),
        BoolParam(reverse, L"reverse", P_ANIMATABLE, FALSE, SingleCheckBox(1206), IDS_REVERSE),
        IntParam(seed, L"seed", P_ANIMATABLE, 12345, Range(1, 99999), IntSpinner(1219, 1220), IDS_RANDOM_SEED),
        BoolParam(randByMat, L"randByMat", P_ANIMATABLE, TRUE, SingleCheckBox(1195), IDS_RANDOM_BY_MATERIAL_ID),
        BoolParam(randByObj, L"randByObj", P_ANIMATABLE, TRUE, SingleCheckBox(1197), IDS_RANDOM_BY_OBJECT),
        BoolParam(randByPar, L"randByPar", P_ANIMATABLE, TRUE, SingleCheckBox(1198), IDS_RANDOM_BY_PARTICLE),
        BoolParam(randByTile, L"randByTile", P_ANIMATABLE, TRUE, SingleCheckBox(1199), kNoDisplayName),
        FloatParam(rangeMin, L"rangeMin", P_ANIMATABLE, 0.0f, Range(-1000000, 1000000), FloatSpinner(1203, 1204), IDS_RANGE_MINIMUM),
        FloatParam(rangeMax, L"rangeMax", P_ANIMATABLE, 1.0f, Range(-1000000, 1000000), FloatSpinner(1201, 1202), IDS_RANGE_MAXIMUM),
        IntParam(rangeLoop, L"rangeLoop", P_ANIMATABLE, 0, NoRange, IntComboBox(1200), IDS_RANGE_LOOP),
        IntParam(gradientUVW, L"gradientUVW", P_ANIMATABLE, 0, NoRange, IntComboBox(1084), IDS_GRADIENT_UVW),
        IntParam(normalType, L"normalType", P_ANIMATABLE, 0, NoRange, IntComboBox(1081), IDS_NORMAL_TYPE),
        IntParam(normalFunction, L"normalFunction", P_ANIMATABLE, 0, NoRange, IntComboBox(1082), IDS_NORMAL_FUNCTION),
        FloatParam(IOR, L"IOR", P_ANIMATABLE, 1.6f, Range(1, 1000000), FloatSpinner(1089, 1090), IDS_IOR),
        TexmapParam(disTex, L"disTex", 0, OwnersRef(gradient_ref_distortion, gradient_sub_distortion), TexmapButton(1034),
                    IDS_DISTORTION_MAP),
        FloatParam(disStr, L"disStr", P_ANIMATABLE, 0.0f, Range(0, 1000000), FloatSpinner(1041, 1042), IDS_DISTORTION_STRENGTH),
        BoolParam(disOn, L"disOn", P_ANIMATABLE, FALSE, SingleCheckBox(1035), IDS_DISTORTION_ON),
        RefTargParam(output, L"output", 0, OwnersRef(gradient_ref_output), NoUI, IDS_OUTPUT),
    });

// The block sits at reference 4, while the curve control it names is the map's own reference 3,
// reached through OwnersRef. Neither parameter is animatable, and the curve starts switched off.
ParamBlockDesc2 gradientCurveDesc(
    gradient_curve_block, L"params", 0, &gradientDesc, kBlockFlags, gradient_ref_curve_block, kCurveDialog,
    IDS_CURVE_PARAMETERS, 0, ROLLUP_CLOSED,
    {
        BoolParam(enableCurve, L"enableCurve", 0, FALSE, SingleCheckBox(1052), IDS_USE_CURVE),
        // Shown in the rollout's placeholder 1033 by the curve rollout's procedure.
        RefTargParam(curveControl, L"curveControl", 0, OwnersRef(gradient_ref_curve_control), NoUI, IDS_CURVE_CONTROL),
    });

}  // namespace

// The descriptor is local to this source, so other sources obtain it through this function or
// GetOstrelGradientDesc; both return the same object.
ClassDesc2* OstrelGradient::Descriptor() { return &gradientDesc; }

ClassDesc* GetOstrelGradientDesc() { return &gradientDesc; }

}  // namespace ostrel
