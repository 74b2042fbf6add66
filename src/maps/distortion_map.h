// The distortion map: no pattern of its own. It moves its pattern point along another map's bump
// and evaluates the map it distorts there, through a shading context that answers the moved
// point.
#pragma once

#include "framework/map_base.h"

#include "resource.h"

namespace ostrel {

// Parameters of the main block.
namespace distortion_main {
enum : ParamID { map3 = 0, map1 = 1, map2 = 2, useDistortion = 3, distortionStr = 4 };
}

enum DistortionBlockID : BlockID { distortion_main_block = 0, distortion_xyz_block = 1 };
enum DistortionRef : int { distortion_ref_main = 0, distortion_ref_first_submap = 1, distortion_ref_xyz = 4 };
// Sub-map slots: the distortion map, its strength map and the map distorted.
enum DistortionSubMap : int { distortion_sub_distortion = 0, distortion_sub_strength = 1, distortion_sub_target = 2 };

class OstrelDistortion : public OstrelMap<OstrelDistortion, 3> {
public:
    static ClassDesc2* Descriptor();
    static constexpr Class_ID kClassID{0x2fb3e417, 0x7d47fd34};
    static constexpr int kClassNameId = IDS_CLASS_DISTORTION;
    static constexpr const MCHAR* kInternalName = L"OstrelDistortion";
    static constexpr MapRef kRefs[] = {BlockRef(MapBlock::Main, IDS_PARAMETERS), BlockRef(MapBlock::XYZ, IDS_MAPPING)};
    static constexpr int kFirstSubMapRef = distortion_ref_first_submap;
    static constexpr SubMapSlot kSubMaps[3] = {
        {IDS_DISTORTION_MAP, MapBlock::Main, distortion_main::map1},
        {IDS_DISTORTION_STRENGTH_MAP, MapBlock::Main, distortion_main::map2},
        {IDS_MAP1, MapBlock::Main, distortion_main::map3},
    };
    static constexpr MapBlock kBlocks[] = {MapBlock::Main, MapBlock::XYZ};
    static constexpr MapBlock kRefreshedBlocks[] = {MapBlock::Main, MapBlock::XYZ};
    static constexpr int kCloneOrder[] = {distortion_ref_main, distortion_ref_xyz};
    static constexpr bool kPassLocalized = true;

    // What Update caches for the evaluations.
    BOOL useDistortion = FALSE;
    float distortionStr = 0.1f;

    OstrelDistortion() { Construct(); }

    // With two blocks, every index and id but the main block's answers the Mapping block.
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pblock : pbXYZ; }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return pblock && pblock->ID() == id ? pblock : pbXYZ; }

    void Reset() override;
    // It shows nothing but its sub-maps: a change inside one, or another map in a slot, changes
    // its viewport image as a change of its blocks does.
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle target, PartID& partID, RefMessage message,
                               BOOL propagate) override;
    void SetSubTexmap(int i, Texmap* m) override;
    // Without a map to distort: opaque black, 0 and no perturbation.
    AColor EvalColor(ShadeContext& sc) override;
    float EvalMono(ShadeContext& sc) override;
    Point3 EvalNormalPerturb(ShadeContext& sc) override;

    // The distortion map's bump times the strength and, where set, the strength map's mono
    // value; the caller makes sure the distortion map is set.
    Point3 GetDistortion(ShadeContext& sc) const;

    // The skeleton's hook.
    void ReadParams(TimeValue t);

private:
    template <class Result, class Eval>
    Result EvalDistorted(ShadeContext& sc, const Result& none, Eval eval) const;
};

ClassDesc* GetOstrelDistortionDesc();

}  // namespace ostrel
