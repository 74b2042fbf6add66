#include "gradient/gradient_rollouts.h"

#include "framework/curve_helpers.h"
#include "gradient/gradient_map.h"

namespace ostrel {

// The rollouts' messages (filling the lists, the ramp control, placing the curve) arrive once
// the host opens rollout windows; until then every message is left to the host.
INT_PTR GradientRolloutProc::DlgProc(TimeValue, IParamMap2*, HWND, UINT, WPARAM, LPARAM) { return FALSE; }

void OstrelGradientDlgProc::SetThing(ReferenceTarget* m) {
    IGradient* control = map->gradientCtl;
    map->gradientCtl = nullptr;
    if (map->ramp) map->ramp->SetHwnd(nullptr);
    map = static_cast<OstrelGradient*>(m);
    // The control exists only while the dialog does, which then hands it the new map's ramp.
    map->gradientCtl = control;
    map->EnableControls();
}

// The new map's control is attached by the next message the rollout receives.
void OstrelCurveDlgProcGRADIENT::SetThing(ReferenceTarget* m) {
    if (map->curveCtl) DetachCurveControl(map->curveCtl);
    map = static_cast<OstrelGradient*>(m);
}

}  // namespace ostrel
