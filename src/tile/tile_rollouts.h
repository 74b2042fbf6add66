// The procedure of the tile map's main rollout.
#pragma once

#include "framework/rollout_procs.h"

namespace ostrel {

class OstrelTile;

// Captions the two lock buttons and fills and selects the rollout's four lists.
class OstrelTileDlgProc : public MainRolloutProc<OstrelTile> {
public:
    explicit OstrelTileDlgProc(OstrelTile* owner);
};

}  // namespace ostrel
