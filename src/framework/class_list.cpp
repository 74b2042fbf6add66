#include "framework/class_list.h"

#include "gradient/gradient_map.h"
#include "maps/noise_map.h"

#include <array>

namespace ostrel {

namespace {

// Filled in, index by index, as each map joins the module (GetOstrelNoiseDesc, GetOstrelWoodDesc,
// GetOstrelTileDesc, GetOstrelDistortionDesc, GetOstrelGradientDesc).
constexpr std::array<ClassDescAccessor, kNumClasses> kAccessors = {
    GetOstrelNoiseDesc,
    nullptr,  // OstrelWood
    nullptr,  // OstrelTile
    nullptr,  // OstrelDistortion
    GetOstrelGradientDesc,
};

}  // namespace

ClassDesc* ClassDescAt(int index) {
  if (index < 0 || index >= kNumClasses) return nullptr;
  const ClassDescAccessor accessor = kAccessors[static_cast<std::size_t>(index)];
  return accessor ? accessor() : nullptr;
}

}  // namespace ostrel
