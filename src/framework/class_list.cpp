#include "framework/class_list.h"

#include "maps/distortion_map.h"
#include "maps/noise_map.h"
#include "maps/wood_map.h"
#include "tile/tile_map.h"

#include <array>

namespace ostrel {

namespace {

// Filled in, index by index, as each map joins the module (GetOstrelNoiseDesc, GetOstrelWoodDesc,
// GetOstrelTileDesc, GetOstrelDistortionDesc, GetOstrelGradientDesc).
constexpr std::array<ClassDescAccessor, kNumClasses> kAccessors = {
    GetOstrelNoiseDesc,
    GetOstrelWoodDesc,
    GetOstrelTileDesc,
    GetOstrelDistortionDesc,
    nullptr,  // OstrelGradient
};

}  // namespace

ClassDesc* ClassDescAt(int index) {
  if (index < 0 || index >= kNumClasses) return nullptr;
  const ClassDescAccessor accessor = kAccessors[static_cast<std::size_t>(index)];
  return accessor ? accessor() : nullptr;
}

}  // namespace ostrel
