// The procedures of the noise map's main and curve rollouts.
#pragma once

#include "framework/rollout_procs.h"

namespace ostrel {

class OstrelNoise;

class OstrelNoiseDlgProc : public MainRolloutProc<OstrelNoise> {
public:
    using MainRolloutProc::MainRolloutProc;
};

class OstrelCurveDlgProcNOISE : public CurveRolloutProc<OstrelNoise> {
public:
    using CurveRolloutProc::CurveRolloutProc;
};

}  // namespace ostrel
