#include "maps/noise_rollouts.h"

#include "framework/curve_helpers.h"
#include "maps/noise_map.h"

namespace ostrel {

// The rollouts' messages (filling the lists, placing the curve) arrive once the host opens
// rollout windows; until then every message is left to the host.
INT_PTR NoiseRolloutProc::DlgProc(TimeValue, IParamMap2*, HWND, UINT, WPARAM, LPARAM) { return FALSE; }

void OstrelNoiseDlgProc::SetThing(ReferenceTarget* m) {
    map = static_cast<OstrelNoise*>(m);
    map->EnableControls();
}

// The new map's control is attached by the next message the rollout receives.
void OstrelCurveDlgProcNOISE::SetThing(ReferenceTarget* m) {
    if (map->curveCtl) DetachCurveControl(map->curveCtl);
    map = static_cast<OstrelNoise*>(m);
}

}  // namespace ostrel
