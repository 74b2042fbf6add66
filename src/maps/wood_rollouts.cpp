#include "maps/wood_rollouts.h"

#include "maps/wood_map.h"

namespace ostrel {

namespace {

// List positions are the WoodType values.
constexpr int kWoodTypes[] = {IDS_RADIAL_WOOD, IDS_PERLIN_WOOD, IDS_SIMPLEX_WOOD, IDS_LINEAR_WOOD};
constexpr RolloutList kLists[] = {{1276, wood_main::woodType, kWoodTypes}};
constexpr int kGrainLock[] = {1099};

}  // namespace

OstrelWoodDlgProc::OstrelWoodDlgProc(OstrelWood* owner) : MainRolloutProc(owner, {kLists, {}, kGrainLock}) {}

}  // namespace ostrel
