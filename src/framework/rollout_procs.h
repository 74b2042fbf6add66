// The rollout procedures the maps install on their main and curve blocks: each holds the map its
// rollout shows, replaced when the rollout shows another map of the class.
#pragma once

#include "framework/curve_helpers.h"
#include "host/paramblock.h"

namespace ostrel {

template <class Map>
class MapRolloutProc : public ParamMap2UserDlgProc {
public:
    explicit MapRolloutProc(Map* owner) : map(owner) {}
    // The rollouts' messages (filling lists, placing the curve) arrive once the host opens
    // rollout windows; until then every message is left to the host.
    INT_PTR DlgProc(TimeValue, IParamMap2*, HWND, UINT, WPARAM, LPARAM) override { return FALSE; }
    void DeleteThis() override { delete this; }

    Map* map;
};

// The main rollout: switching it to another map refreshes the enabling for that map.
template <class Map>
class MainRolloutProc : public MapRolloutProc<Map> {
public:
    using MapRolloutProc<Map>::MapRolloutProc;
    void SetThing(ReferenceTarget* m) override {
        this->map = static_cast<Map*>(m);
        this->map->EnableControls();
    }
};

// The curve rollout borrows its map's curve control while it shows that map; the new map's
// control is attached by the next message the rollout receives.
template <class Map>
class CurveRolloutProc : public MapRolloutProc<Map> {
public:
    using MapRolloutProc<Map>::MapRolloutProc;
    void SetThing(ReferenceTarget* m) override {
        if (this->map->curveCtl) DetachCurveControl(this->map->curveCtl);
        this->map = static_cast<Map*>(m);
    }
};

}  // namespace ostrel
