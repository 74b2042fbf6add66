// The procedures of the noise map's main and curve rollouts.
#pragma once

#include "host/paramblock.h"

namespace ostrel {

class OstrelNoise;

// What both procedures are: the map the rollout shows, replaced when it shows another.
class NoiseRolloutProc : public ParamMap2UserDlgProc {
public:
    explicit NoiseRolloutProc(OstrelNoise* owner) : map(owner) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* pmap, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }

    OstrelNoise* map;
};

// The main rollout: switching it to another map refreshes the enabling for that map.
class OstrelNoiseDlgProc : public NoiseRolloutProc {
public:
    using NoiseRolloutProc::NoiseRolloutProc;
    void SetThing(ReferenceTarget* m) override;
};

// The curve rollout borrows its map's curve control while it shows that map.
class OstrelCurveDlgProcNOISE : public NoiseRolloutProc {
public:
    using NoiseRolloutProc::NoiseRolloutProc;
    void SetThing(ReferenceTarget* m) override;
};

}  // namespace ostrel
