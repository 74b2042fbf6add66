// The noise map: a pattern point from the coordinate helper, optionally moved along another map's
// bump, one of the noise functions alone or as a fractal sum, thresholds, a curve and a mix of two
// colours or colour maps. Thirteen of its numbers and its size can be scaled per point by a map.
#pragma once

#include "framework/map_base.h"
#include "noise/noise_params.h"

#include "resource.h"

namespace ostrel {

// Parameters of the main block.
namespace noise_main {
enum : ParamID {
    fractalType = 0,
    fractalGain = 1,
    fractalOffset = 2,
    fractalH = 3,
    fractalLacunarity = 4,
    levels = 5,
    thresholdLow = 6,
    thresholdHigh = 7,
    map3 = 8,
    map4 = 9,
    useDistortion = 10,
    distortionStr = 11,
    UVWdistortion = 12,
    noise_function = 13,
    worleyDistance = 14,
    worleySpread = 15,
    wF1 = 16,
    wF2 = 17,
    wF3 = 18,
    wF4 = 19,
    color1 = 20,
    color2 = 21,
    map1 = 22,
    map2 = 23,
    map1Enabled = 24,
    map2Enabled = 25,
    size = 26,
    phase = 27,
    output = 28,
};
}  // namespace noise_main

// Parameters of the curve block.
namespace noise_curve {
enum : ParamID { enableCurve = 0, curveControl = 1 };
}

// The maps block holds parameter map N (1 .. 14) as id N - 1 and its switch as id N + 13.
namespace noise_maps {
inline constexpr int kCount = 14;
constexpr ParamID Map(int n) { return static_cast<ParamID>(n - 1); }
constexpr ParamID Switch(int n) { return static_cast<ParamID>(n + 13); }
}  // namespace noise_maps

// Block ids and the references that hold the blocks.
enum NoiseBlockID : BlockID { noise_xyz_block = 0, noise_main_block = 1, noise_curve_block = 2, noise_maps_block = 3 };
enum NoiseRef : int {
    noise_ref_xyz = 0,
    noise_ref_main = 1,
    noise_ref_first_submap = 2,
    noise_ref_output = 20,
    noise_ref_curve_block = 21,
    noise_ref_curve_control = 22,
    noise_ref_maps = 23,
};

// Sub-map slots: the two colour maps, the distortion and strength maps, then parameter map N in
// slot N + 3.
enum NoiseSubMap : int { noise_sub_color1 = 0, noise_sub_color2 = 1, noise_sub_distortion = 2, noise_sub_strength = 3 };
constexpr int ParamMapSlot(int n) { return n + 3; }

class OstrelNoise : public OstrelOutputMap<OstrelNoise, 18>, public CurveCallbacks {
public:
    static ClassDesc2* Descriptor();
    static constexpr Class_ID kClassID{0x2a5e5975, 0x7bb5823e};
    static constexpr int kClassNameId = IDS_CLASS_NOISE;
    static constexpr const MCHAR* kInternalName = L"OstrelNoise";
    static constexpr MapRef kRefs[] = {
        BlockRef(MapBlock::XYZ, IDS_COORDINATES),  BlockRef(MapBlock::Main, IDS_PARAMETERS),
        OutputRef(IDS_OUTPUT),                     BlockRef(MapBlock::Curve, IDS_CURVE_PARAM),
        CurveRef(IDS_CURVE_CONTROL),               BlockRef(MapBlock::Maps, IDS_MAP_PARAMETERS),
    };
    static constexpr int kFirstSubMapRef = noise_ref_first_submap;
    static constexpr SubMapSlot kSubMaps[18] = {
        {IDS_COLOR_1, MapBlock::Main, noise_main::map1},
        {IDS_COLOR_2, MapBlock::Main, noise_main::map2},
        {IDS_DISTORTION_MAP, MapBlock::Main, noise_main::map3},
        {IDS_DISTORTION_STRENGTH_MAP, MapBlock::Main, noise_main::map4},
        {IDS_MAP1, MapBlock::Maps, noise_maps::Map(1)},
        {IDS_MAP2, MapBlock::Maps, noise_maps::Map(2)},
        {IDS_MAP3, MapBlock::Maps, noise_maps::Map(3)},
        {IDS_MAP4, MapBlock::Maps, noise_maps::Map(4)},
        {IDS_MAP5, MapBlock::Maps, noise_maps::Map(5)},
        {IDS_MAP6, MapBlock::Maps, noise_maps::Map(6)},
        {IDS_MAP7, MapBlock::Maps, noise_maps::Map(7)},
        {IDS_MAP8, MapBlock::Maps, noise_maps::Map(8)},
        {IDS_MAP9, MapBlock::Maps, noise_maps::Map(9)},
        {IDS_MAP10, MapBlock::Maps, noise_maps::Map(10)},
        {IDS_MAP11, MapBlock::Maps, noise_maps::Map(11)},
        {IDS_MAP12, MapBlock::Maps, noise_maps::Map(12)},
        {IDS_MAP13, MapBlock::Maps, noise_maps::Map(13)},
        {IDS_MAP14, MapBlock::Maps, noise_maps::Map(14)},
    };
    static constexpr MapBlock kBlocks[] = {MapBlock::Main, MapBlock::Curve, MapBlock::Maps, MapBlock::XYZ};
    static constexpr MapBlock kRefreshedBlocks[] = {MapBlock::Main, MapBlock::Curve, MapBlock::XYZ};
    static constexpr int kCloneOrder[] = {noise_ref_xyz,           noise_ref_output,      noise_ref_main,
                                          noise_ref_curve_control, noise_ref_curve_block, noise_ref_maps};
    static constexpr bool kPassLocalized = false;
    static constexpr AColor kNeutral{0.0f, 0.0f, 0.0f, 0.0f};

    // What Update caches for the evaluations.
    bool useParamMaps = false;  // a parameter map other than the size map is set and switched on
    float size = 25.0f;
    float phase = 0.0f;
    float worleySpread = 3.0f;
    float wF1 = 1.0f, wF2 = 0.0f, wF3 = 0.0f, wF4 = 0.0f;
    int noise_function = static_cast<int>(NoiseFunction::Perlin3D);
    int worleyDistance = static_cast<int>(WorleyDistance::Linear);
    int fractalType = static_cast<int>(FractalType::None);
    float levels = 3.0f;
    float thresholdLow = 0.0f;  // the two thresholds in ascending order
    float thresholdHigh = 1.0f;
    float fractalH = 0.5f;
    float fractalOffset = 0.0f;
    float fractalGain = 5.0f;
    float fractalLacunarity = 2.0f;
    BOOL useDistortion = FALSE;
    float distortionStr = 0.1f;
    int UVWdistortion = static_cast<int>(UVWMode::Normal);
    Color color1{0.0f, 0.0f, 0.0f};  // clamped to [0, 1]
    Color color2{0.0f, 0.0f, 0.0f};
    BOOL enableCurve = FALSE;
    // The record of the fields above, which every sample takes as it is unless a parameter map
    // scales it.
    NoiseParams unscaledParams;

    OstrelNoise() { Construct(); }

    void Reset() override;
    Point3 EvalNormalPerturb(ShadeContext& sc) override;

    // Greys out the main rollout's controls that the noise function, fractal type and distortion
    // switch do not use; nothing while the rollout is closed.
    void EnableControls();
    // Moves p along the distortion map's bump, scaled by the strength and its map.
    void ApplyDistortion(ShadeContext& sc, Point3& p) const;
    // The record for one shading point, its numbers scaled by their parameter maps.
    NoiseParams GetNoiseParams(ShadeContext& sc) const;

    // The skeleton's hooks.
    void ReadParams(TimeValue t);
    void InstallRolloutProcs();
    bool ComputeColor(ShadeContext& sc, AColor& c);

private:
    // From the coordinate helper's point to the noise's: distortion, size and the UVW warp. The
    // answer is the factor that takes screen derivatives along.
    float ToNoiseSpace(ShadeContext& sc, Point3& p) const;
    float ScaledSize(ShadeContext& sc) const;
    float Curve(ShadeContext& sc, float v) const;
};

ClassDesc* GetOstrelNoiseDesc();

}  // namespace ostrel
