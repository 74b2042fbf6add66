// The procedures of the gradient map's main and curve rollouts.
#pragma once

#include "framework/rollout_procs.h"

namespace ostrel {

class OstrelGradient;
class IGradient;

// The main rollout: its six lists, the ramp control, and the key controls as edits of the
// selected key. It owns the ramp control's interface while its dialog exists.
class OstrelGradientDlgProc : public MainRolloutProc<OstrelGradient> {
public:
    explicit OstrelGradientDlgProc(OstrelGradient* owner);
    // Moves the ramp control to m: the map left behind keeps neither window nor control.
    void SetThing(ReferenceTarget* m) override;

    IGradient* gradientCtl = nullptr;

protected:
    void InitDialog(TimeValue t, IParamMap2* pmap, HWND hWnd) override;
    INT_PTR Message(TimeValue t, IParamMap2* pmap, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class OstrelCurveDlgProcGRADIENT : public CurveRolloutProc<OstrelGradient> {
public:
    using CurveRolloutProc::CurveRolloutProc;
};

}  // namespace ostrel
