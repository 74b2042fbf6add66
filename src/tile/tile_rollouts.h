// The procedure of the tile map's main rollout.
#pragma once

#include "host/paramblock.h"

namespace ostrel {

class OstrelTile;

class OstrelTileDlgProc : public ParamMap2UserDlgProc {
public:
    explicit OstrelTileDlgProc(OstrelTile* owner) : map(owner) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* pmap, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }
    // Switching the rollout to another map refreshes the enabling for that map.
    void SetThing(ReferenceTarget* m) override;

    OstrelTile* map;
};

}  // namespace ostrel
