// The procedures of the wood map's main and curve rollouts.
#pragma once

#include "framework/rollout_procs.h"

namespace ostrel {

class OstrelWood;

// Fills and selects the wood type list and captions the grain lock.
class OstrelWoodDlgProc : public MainRolloutProc<OstrelWood> {
public:
    explicit OstrelWoodDlgProc(OstrelWood* owner);
};

class OstrelCurveDlgProc : public CurveRolloutProc<OstrelWood> {
public:
    using CurveRolloutProc::CurveRolloutProc;
};

}  // namespace ostrel
