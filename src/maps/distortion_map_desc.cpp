// The distortion map's class descriptor and its two block descriptions, statics of this one source
// so that they are built in this order: descriptor, Mapping, main.
#include "framework/xyz_desc.h"
#include "maps/distortion_map.h"

namespace ostrel {

namespace {

using namespace distortion_main;

constexpr int kMainDialog = 106;
// The strength spinner steps by a fixed amount rather than the host's automatic scale.
constexpr float kStrengthStep = 0.001f;

class OstrelDistortionClassDesc : public OstrelClassDesc<OstrelDistortion> {};

OstrelDistortionClassDesc distortionDesc;

XYZ_Desc distortionXYZDesc(&distortionDesc, distortion_ref_xyz, distortion_xyz_block, MappingType::Channel2D,
                           TilingMode::Stretch, TilingMode::Stretch, TilingMode::Stretch, ROLLUP_OPEN);

ParamBlockDesc2 distortionMainDesc(
    distortion_main_block, L"params", 0, &distortionDesc, P_AUTO_CONSTRUCT | P_AUTO_UI, distortion_ref_main,
    kMainDialog, IDS_PARAMETERS, 0, ROLLUP_OPEN,
    {
        TexmapParam(map1, L"map1", 0, OwnersRef(1, distortion_sub_distortion), TexmapButton(1039), IDS_DISTORTION_MAP),
        TexmapParam(map2, L"map2", 0, OwnersRef(2, distortion_sub_strength), TexmapButton(1040), IDS_DISTORTION_STRENGTH_MAP),
        TexmapParam(map3, L"map3", 0, OwnersRef(3, distortion_sub_target), TexmapButton(1101), IDS_MAP1),
        FloatParam(distortionStr, L"distortionStr", P_ANIMATABLE, 0.1f, Range(0, 1000), FloatSpinner(1036, 1037, kStrengthStep), IDS_DISTORTION_STRENGTH),
        BoolParam(useDistortion, L"useDistortion", 0, FALSE, SingleCheckBox(1260), IDS_USE_DISTORTION),
    });

}  // namespace

ClassDesc2* OstrelDistortion::Descriptor() { return &distortionDesc; }

ClassDesc* GetOstrelDistortionDesc() { return &distortionDesc; }

}  // namespace ostrel
