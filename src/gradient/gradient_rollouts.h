// The procedures of the gradient map's main and curve rollouts.
#pragma once

#include "host/paramblock.h"

namespace ostrel {

class OstrelGradient;
class IGradient;

// What both procedures are: the map the rollout shows, replaced when it shows another.
class GradientRolloutProc : public ParamMap2UserDlgProc {
public:
    explicit GradientRolloutProc(OstrelGradient* owner) : map(owner) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* pmap, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }

    OstrelGradient* map;
};

// The main rollout, which owns the ramp control's interface while its dialog exists.
class OstrelGradientDlgProc : public GradientRolloutProc {
public:
    using GradientRolloutProc::GradientRolloutProc;
    // Moves the ramp control to m: the map left behind keeps neither window nor control.
    void SetThing(ReferenceTarget* m) override;

    IGradient* gradientCtl = nullptr;
};

// The curve rollout borrows its map's curve control while it shows that map.
class OstrelCurveDlgProcGRADIENT : public GradientRolloutProc {
public:
    using GradientRolloutProc::GradientRolloutProc;
    void SetThing(ReferenceTarget* m) override;
};

}  // namespace ostrel
