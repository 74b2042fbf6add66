// The curve control through which the noise, wood and gradient maps remap their value: its set-up,
// its attachment to the curve rollout, the callbacks with which it asks its map to shape a curve,
// and the lookup the evaluations make.
#pragma once

#include "host/curve.h"
#include "host/texmap.h"
#include "host/time.h"

namespace ostrel {

// Sets up a new control: one curve from (0, 0) to (1, 1) over x and y ranges 0 to 1.
void InitCurveControl(ICurveCtl* ctl);
// Shows the control in the rollout's placeholder window `parent`, with `owner` as its maker.
void AttachCurveControl(ICurveCtl* ctl, HWND parent, ReferenceMaker* owner);
void DetachCurveControl(ICurveCtl* ctl);

// The value x remapped through curve 0 of the control at time t.
inline float CurveValue(ICurveCtl* ctl, TimeValue t, float x) {
    return ctl->GetControlCurve(0)->GetValue(t, x, FOREVER, FALSE);
}

// The resource-maker part of a map with a curve control.
class CurveCallbacks : public ResourceMakerCallback {
public:
    BOOL SetCustomImageList(HIMAGELIST& images, ICurveCtl* ctl) override;
    BOOL GetToolTip(int button, MSTR& toolTip, ICurveCtl* ctl) override;
    void ResetCallback(int curvenum, ICurveCtl* ctl) override;
    void NewCurveCreatedCallback(int curvenum, ICurveCtl* ctl) override;
};

}  // namespace ostrel
