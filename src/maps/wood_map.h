// The wood map: rings and grain of the wood pattern at a pattern point from the coordinate helper,
// optionally moved along another map's bump, the ring value remapped by a curve, and three colours
// or colour maps mixed with them. Sixteen of its numbers can be scaled per point by a map.
#pragma once

#include "framework/map_base.h"
#include "maps/wood_pattern.h"

#include "resource.h"

namespace ostrel {

// Parameters of the main block.
namespace wood_main {
enum : ParamID {
    woodType = 0,
    size = 1,
    skew = 2,
    trunkStr = 3,
    trunkFreq = 4,
    radialStr = 5,
    radialFreq = 6,
    radialZ = 7,
    angleStr = 8,
    angleFreq = 9,
    angleRad = 10,
    grainStr = 11,
    grainFreq = 12,
    grainLock = 13,
    widthVariation = 14,
    gainVariation = 15,
    treshLow = 16,
    treshHigh = 17,
    randomSeed = 18,
    map4 = 19,
    map5 = 20,
    useDistortion = 21,
    distortionStr = 22,
    color1 = 23,
    color2 = 24,
    color3 = 25,
    map1 = 26,
    map2 = 27,
    map3 = 28,
    map1Enabled = 29,
    map2Enabled = 30,
    map3Enabled = 31,
    output = 32,
    samples = 33,
};
}  // namespace wood_main

// Parameters of the curve block.
namespace wood_curve {
enum : ParamID { enableCurve = 0, curveControl = 1 };
}

// The maps block holds parameter map N (1 .. 16) as id N - 1 and its switch as id N + 15.
namespace wood_maps {
inline constexpr int kCount = 16;
constexpr ParamID Map(int n) { return static_cast<ParamID>(n - 1); }
constexpr ParamID Switch(int n) { return static_cast<ParamID>(n + 15); }
}  // namespace wood_maps

enum WoodBlockID : BlockID { wood_xyz_block = 0, wood_main_block = 1, wood_curve_block = 2, wood_maps_block = 3 };
enum WoodRef : int {
    wood_ref_xyz = 0,
    wood_ref_main = 1,
    wood_ref_first_submap = 2,
    wood_ref_output = 23,
    wood_ref_curve_block = 24,
    wood_ref_curve_control = 25,
    wood_ref_maps = 26,
};

// Sub-map slots: the three colour maps, the distortion and strength maps, then parameter map N in
// slot N + 4.
enum WoodSubMap : int {
    wood_sub_color1 = 0,
    wood_sub_color2 = 1,
    wood_sub_color3 = 2,
    wood_sub_distortion = 3,
    wood_sub_strength = 4,
};
constexpr int WoodParamMapSlot(int n) { return n + 4; }

class OstrelWood : public OstrelOutputMap<OstrelWood, 21>, public CurveCallbacks {
public:
    static ClassDesc2* Descriptor();
    static constexpr Class_ID kClassID{0x2bf7396b, 0x783d8f00};
    static constexpr int kClassNameId = IDS_CLASS_WOOD;
    static constexpr const MCHAR* kInternalName = L"OstrelWood";
    static constexpr MapRef kRefs[] = {
        BlockRef(MapBlock::XYZ, IDS_COORDINATES),  BlockRef(MapBlock::Main, IDS_PARAMETERS),
        OutputRef(IDS_OUTPUT),                     BlockRef(MapBlock::Curve, IDS_CURVE_PARAM),
        CurveRef(IDS_CURVE_CONTROL),               BlockRef(MapBlock::Maps, IDS_MAP_PARAMETERS),
    };
    static constexpr int kFirstSubMapRef = wood_ref_first_submap;
    static constexpr SubMapSlot kSubMaps[21] = {
        {IDS_COLOR_1, MapBlock::Main, wood_main::map1},
        {IDS_COLOR_2, MapBlock::Main, wood_main::map2},
        {IDS_COLOR_3, MapBlock::Main, wood_main::map3},
        {IDS_DISTORTION_MAP, MapBlock::Main, wood_main::map4},
        {IDS_DISTORTION_STRENGTH_MAP, MapBlock::Main, wood_main::map5},
        {IDS_MAP1, MapBlock::Maps, wood_maps::Map(1)},
        {IDS_MAP2, MapBlock::Maps, wood_maps::Map(2)},
        {IDS_MAP3, MapBlock::Maps, wood_maps::Map(3)},
        {IDS_MAP4, MapBlock::Maps, wood_maps::Map(4)},
        {IDS_MAP5, MapBlock::Maps, wood_maps::Map(5)},
        {IDS_MAP6, MapBlock::Maps, wood_maps::Map(6)},
        {IDS_MAP7, MapBlock::Maps, wood_maps::Map(7)},
        {IDS_MAP8, MapBlock::Maps, wood_maps::Map(8)},
        {IDS_MAP9, MapBlock::Maps, wood_maps::Map(9)},
        {IDS_MAP10, MapBlock::Maps, wood_maps::Map(10)},
        {IDS_MAP11, MapBlock::Maps, wood_maps::Map(11)},
        {IDS_MAP12, MapBlock::Maps, wood_maps::Map(12)},
        {IDS_MAP13, MapBlock::Maps, wood_maps::Map(13)},
        {IDS_MAP14, MapBlock::Maps, wood_maps::Map(14)},
        {IDS_MAP15, MapBlock::Maps, wood_maps::Map(15)},
        {IDS_MAP16, MapBlock::Maps, wood_maps::Map(16)},
    };
    static constexpr MapBlock kBlocks[] = {MapBlock::Main, MapBlock::Curve, MapBlock::Maps, MapBlock::XYZ};
    static constexpr MapBlock kRefreshedBlocks[] = {MapBlock::Main, MapBlock::XYZ};
    static constexpr int kCloneOrder[] = {wood_ref_xyz,           wood_ref_output,      wood_ref_main,
                                          wood_ref_curve_control, wood_ref_curve_block, wood_ref_maps};
    static constexpr bool kPassLocalized = false;
    static constexpr AColor kNeutral{0.0f, 0.0f, 0.0f, 0.0f};

    // What Update caches for the evaluations.
    BOOL enableCurve = FALSE;
    BOOL useDistortion = FALSE;
    BOOL grainLock = FALSE;
    float size = 3.0f;
    float grainStr = 0.2f;
    float grainFreq = 5.0f;
    WoodParams woodParams;  // unscaled, the two thresholds in ascending order
    float distortionStr = 0.1f;
    Color color1{0.0f, 0.0f, 0.0f};  // clamped to [0, 1]
    Color color2{0.0f, 0.0f, 0.0f};
    Color color3{0.0f, 0.0f, 0.0f};
    bool useParamMaps = false;  // a parameter map of the ring record is set and switched on

    OstrelWood() { Construct(); }

    void Reset() override;
    void Update(TimeValue t, Interval& valid) override;
    Point3 EvalNormalPerturb(ShadeContext& sc) override;

    // Greys out colour 3 and its map while the grain is locked, and the distortion controls while
    // distortion is off; nothing while the rollout is closed.
    void EnableControls();
    // The record for one shading point, its numbers scaled by their parameter maps.
    WoodParams GetWoodParams(ShadeContext& sc) const;
    // Moves p along the distortion map's bump, scaled by the strength and its map.
    void ApplyDistortion(ShadeContext& sc, Point3& p) const;

    // The skeleton's hooks.
    void ReadParams(TimeValue t);
    void InstallRolloutProcs();
    bool ComputeColor(ShadeContext& sc, AColor& c);

private:
    struct Grain {
        bool on;
        float amount, frequency;
    };
    // A cached value times its parameter map's mono value, where that map is set and switched on.
    float Scaled(ShadeContext& sc, float value, int paramMap) const;
    Grain GrainAt(ShadeContext& sc) const;
    // From the coordinate helper's point to the pattern's: distortion and size.
    void ToPatternSpace(ShadeContext& sc, Point3& p, Point3& dpdx, Point3& dpdy) const;
    float Curve(ShadeContext& sc, float v) const;
};

ClassDesc* GetOstrelWoodDesc();

}  // namespace ostrel
