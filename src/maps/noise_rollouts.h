// The procedures of the noise map's main and curve rollouts.
#pragma once

#include "host/paramblock.h"

namespace ostrel {

class OstrelNoise;

// The main rollout: switching it to another map refreshes the enabling for that map.
class OstrelNoiseDlgProc : public ParamMap2UserDlgProc {
public:
    explicit OstrelNoiseDlgProc(OstrelNoise* owner) : map(owner) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* pmap, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }
    void SetThing(ReferenceTarget* m) override;

    OstrelNoise* map;
};

// The curve rollout borrows its map's curve control while it shows that map.
class OstrelCurveDlgProcNOISE : public ParamMap2UserDlgProc {
public:
    explicit OstrelCurveDlgProcNOISE(OstrelNoise* owner) : map(owner) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* pmap, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }
    void SetThing(ReferenceTarget* m) override;

    OstrelNoise* map;
};

}  // namespace ostrel
