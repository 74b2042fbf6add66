#include "tile/tile_rollouts.h"

#include "host/core.h"
#include "tile/tile_map.h"

namespace ostrel {

// The rollout's messages (filling the lists, the lock captions) arrive once the host opens
// rollout windows; until then every message is left to the host.
INT_PTR OstrelTileDlgProc::DlgProc(TimeValue, IParamMap2*, HWND, UINT, WPARAM, LPARAM) { return FALSE; }

void OstrelTileDlgProc::SetThing(ReferenceTarget* m) {
    map = static_cast<OstrelTile*>(m);
    map->EnableControls(GetCOREInterface()->GetTime());
}

}  // namespace ostrel
