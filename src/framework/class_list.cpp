#include "framework/class_list.h"

#include "gradient/gradient_map.h"
#include "maps/distortion_map.h"
#include "maps/noise_map.h"
#include "maps/wood_map.h"
#include "tile/tile_map.h"

#include <array>

namespace ostrel {

namespace {

// The order the host numbers the classes in.
constexpr std::array<ClassDescAccessor, kNumClasses> kAccessors = {
    GetOstrelNoiseDesc,
    GetOstrelWoodDesc,
    GetOstrelTileDesc,
    GetOstrelDistortionDesc,
    GetOstrelGradientDesc,
};

}  // namespace

ClassDesc* ClassDescAt(int index) {
  if (index < 0 || index >= kNumClasses) return nullptr;
  return kAccessors[static_cast<std::size_t>(index)]();
}

}  // namespace ostrel
