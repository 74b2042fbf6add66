// The gradient map: one scalar per shading sample from one of nine sources (a shape over the
// mapped point, the normal, a distance, the lighting, another map, a random value, a particle's
// age, speed or size), moved by a distortion map, normalised through a range, remapped by a curve,
// optionally reversed and looked up in a ramp of keys, each a colour or a sub-map.
#pragma once

#include "framework/map_base.h"
#include "gradient/gradient_position.h"
#include "gradient/gradient_ramp.h"

#include "resource.h"

#include <memory>

class INode;

namespace ostrel {

class IGradient;

// Parameters of the main block.
namespace gradient_main {
enum : ParamID {
    submaps = 0,  // the three key tables: entry k is key number k
    colors = 1,
    positions = 2,
    keyTex = 3,  // transient mirrors of the selected key
    keyCol = 4,
    keyPos = 5,
    keyNum = 6,
    type = 7,
    interpolation = 8,
    reverse = 9,
    seed = 10,
    randByMat = 11,
    randByObj = 12,
    randByPar = 13,
    randByTile = 14,
    rangeMin = 15,
    rangeMax = 16,
    rangeLoop = 17,
    gradientUVW = 18,
    normalType = 19,
    normalFunction = 20,
    IOR = 21,
    node = 22,
    mapTex = 23,
    disTex = 24,
    disStr = 25,
    disOn = 26,
    output = 27,
};
}  // namespace gradient_main

// Parameters of the curve block.
namespace gradient_curve {
enum : ParamID { enableCurve = 0, curveControl = 1 };
}

enum GradientBlockID : BlockID { gradient_xyz_block = 0, gradient_main_block = 1, gradient_curve_block = 2 };
// References. From 6 on they are not stored in the map: 6 is the selected key's sub-map and
// 8 + k key number k's, both read from and written to the ramp and the key tables.
enum GradientRef : int {
    gradient_ref_xyz = 0,
    gradient_ref_main = 1,
    gradient_ref_output = 2,
    gradient_ref_curve_control = 3,
    gradient_ref_curve_block = 4,
    gradient_ref_map = 5,
    gradient_ref_key = 6,
    gradient_ref_distortion = 7,
    gradient_ref_first_key = 8,
};
// Sub-map slots; slot 3 + k is key number k's sub-map. The selected key's slot has no storage of
// its own: its entry in subMaps stays NULL.
enum GradientSubMap : int { gradient_sub_map = 0, gradient_sub_key = 1, gradient_sub_distortion = 2, gradient_sub_first_key = 3 };

class OstrelGradient : public OstrelOutputMap<OstrelGradient, 3>, public CurveCallbacks, public GradientMap {
public:
    static ClassDesc2* Descriptor();
    static constexpr Class_ID kClassID{0x330ebc1e, 0x50cf90f7};
    static constexpr int kClassNameId = IDS_CLASS_GRADIENT;
    static constexpr const MCHAR* kInternalName = L"OstrelGradient";
    static constexpr MapRef kRefs[] = {
        BlockRef(MapBlock::XYZ, IDS_COORDINATES), BlockRef(MapBlock::Main, IDS_PARAMETERS),
        OutputRef(IDS_OUTPUT),                    CurveRef(IDS_CURVE_CONTROL),
        BlockRef(MapBlock::Curve, IDS_CURVE_PARAM),
    };
    static constexpr int kFirstSubMapRef = gradient_ref_map;
    static constexpr SubMapSlot kSubMaps[3] = {
        {IDS_MAP, MapBlock::Main, gradient_main::mapTex},
        {IDS_KEY_TEXTURE, MapBlock::Main, gradient_main::keyTex},
        {IDS_DISTORTION_MAP, MapBlock::Main, gradient_main::disTex},
    };
    static constexpr MapBlock kBlocks[] = {MapBlock::Main, MapBlock::Curve, MapBlock::XYZ};
    static constexpr MapBlock kRefreshedBlocks[] = {MapBlock::Main, MapBlock::Curve, MapBlock::XYZ};
    static constexpr int kCloneOrder[] = {gradient_ref_main, gradient_ref_xyz, gradient_ref_output,
                                          gradient_ref_curve_control, gradient_ref_curve_block};
    static constexpr bool kPassLocalized = false;
    static constexpr AColor kNeutral{0.0f, 0.0f, 0.0f, 0.0f};

    // Owned; rebuilt from the key tables by every stale Update.
    std::unique_ptr<GradientRamp> ramp;
    // The ramp control of the rollout showing this map, not owned; NULL while none does.
    IGradient* gradientCtl = nullptr;

    // What Update caches for the evaluations.
    int seed = 12345;
    int type = GradientType::UVW;
    BOOL randByObj = TRUE, randByMat = TRUE, randByPar = TRUE, randByTile = TRUE;
    float rangeMin = 0.0f;
    float rangeMax = 1.0f;  // raised to rangeMin when the block holds less
    int rangeLoop = RangeLoop::Stretch;
    int gradientUVW = GradientUVW::Linear;
    BOOL reverse = FALSE;
    int normalType = NormalType::View;
    int normalFunction = NormalFunction::PerpendicularParallel;
    float IOR = 1.6f;
    BOOL disOn = FALSE;
    float disStr = 0.05f;
    // Cleared between a RenderBegin with flags 0 and the next RenderEnd, when random values
    // follow the full seeding terms.
    BOOL preview = TRUE;
    INode* node = nullptr;
    BOOL enableCurve = FALSE;

    OstrelGradient();

    // ---- where the gradient map differs from the skeleton
    void Reset() override;
    void Update(TimeValue t, Interval& valid) override;
    int NumRefs() override;
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle target) override;
    MSTR SubAnimName(int i OSTREL_LOCALIZED_FLAG) override;
    int NumSubTexmaps() override;
    Texmap* GetSubTexmap(int i) override;
    void SetSubTexmap(int i, Texmap* m) override;
    RefTargetHandle Clone(RemapDir& remap) override;
    int RenderBegin(TimeValue t, ULONG flags) override;
    int RenderEnd(TimeValue t) override;
    Point3 EvalNormalPerturb(ShadeContext& sc) override;

    // ---- key editing
    void AddKey(float pos) override;
    void MoveKey(int number, float pos) override;
    void DeleteKey(int number) override;
    void SelectKey() override;
    void ResetKeys() override;
    // The number of keys the tables hold: the size of the shortest table.
    int KeyCount() const;
    // Selects key n, kept inside the keys there are.
    void SelectKeyNumber(int n);
    // Moves the selected key in its table, and colours it; the key keeps its alpha, which the
    // colour swatch does not show.
    void SetSelectedKeyPosition(float pos);
    void SetSelectedKeyColor(const Color& color);

    // Greys out the main rollout's controls that the type, distortion switch, normal axis and
    // fall-off do not use; nothing while the rollout is closed.
    void EnableControls();

    // ---- positions
    float EvalShape(Point3 p) const { return GradientShape(gradientUVW, p); }
    float EvalSource(ShadeContext& sc) const;
    float EvalNormalDot(ShadeContext& sc) const;
    float EvalDistance(ShadeContext& sc) const;
    bool ApplyRange(float& pos) const { return ostrel::ApplyRange(pos, rangeMin, rangeMax, rangeLoop); }

    // The skeleton's hooks.
    void ReadParams(TimeValue t);
    void InstallRolloutProcs();
    bool ComputeColor(ShadeContext& sc, AColor& c);

private:
    void RebuildRamp(TimeValue t);
    // Copies the selected key into the key controls' parameters while the rollout is open.
    void MirrorSelectedKey(TimeValue t);
    // Refreshes the key controls, the map button included, from those parameters and the ramp.
    void ShowSelectedKey();
    // An edit of the key tables done: the map refreshes at the current time.
    void KeysChanged();
    bool HasSelection() const { return ramp && ramp->selected >= 0 && ramp->selected < ramp->count(); }
    // The position offset of the distortion map, 0 without one.
    float Distortion(ShadeContext& sc) const;
    float Curve(ShadeContext& sc, float pos) const;
    float RandomPosition(ShadeContext& sc) const;
    float ParticlePosition(ShadeContext& sc) const;
    // The node's transform, when ToObject and ObjectZ may use it.
    bool NodeTransform(ShadeContext& sc, Matrix3& tm) const;
};

ClassDesc* GetOstrelGradientDesc();

}  // namespace ostrel
