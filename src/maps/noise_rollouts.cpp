#include "maps/noise_rollouts.h"

#include "framework/curve_helpers.h"
#include "maps/noise_map.h"

namespace ostrel {

// The rollouts' messages (list filling, curve placement) arrive once the host opens rollout
// windows; until then every message is left to the host.
INT_PTR OstrelNoiseDlgProc::DlgProc(TimeValue, IParamMap2*, HWND, UINT, WPARAM, LPARAM) { return FALSE; }

void OstrelNoiseDlgProc::SetThing(ReferenceTarget* m) {
    map = static_cast<OstrelNoise*>(m);
    map->EnableControls();
}

INT_PTR OstrelCurveDlgProcNOISE::DlgProc(TimeValue, IParamMap2*, HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The new map's control is attached by the next message the rollout receives.
void OstrelCurveDlgProcNOISE::SetThing(ReferenceTarget* m) {
    DetachCurveControl(map->curveCtl);
    map = static_cast<OstrelNoise*>(m);
}

}  // namespace ostrel
