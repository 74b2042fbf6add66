// The procedures of the noise map's main and curve rollouts.
#pragma once

#include "framework/rollout_procs.h"

namespace ostrel {

class OstrelNoise;

// Fills and selects the main rollout's four lists.
class OstrelNoiseDlgProc : public MainRolloutProc<OstrelNoise> {
public:
    explicit OstrelNoiseDlgProc(OstrelNoise* owner);
};

class OstrelCurveDlgProcNOISE : public CurveRolloutProc<OstrelNoise> {
public:
    using CurveRolloutProc::CurveRolloutProc;
};

}  // namespace ostrel
