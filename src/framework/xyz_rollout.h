// The procedure of the "Mapping" rollout every map shows: its lists and lock button.
#pragma once

#include "framework/rollout_procs.h"

namespace ostrel {

class OstrelXYZDlgProc : public ListRolloutProc {
public:
    explicit OstrelXYZDlgProc(ReferenceTarget* owner);
    // Follows the rollout to another map and refreshes the enabling for it.
    void SetThing(ReferenceTarget* m) override;

    ReferenceTarget* owner;

protected:
    // A new dialog starts out with the enabling and spinner units its block asks for.
    void InitDialog(TimeValue t, IParamMap2* pmap, HWND hWnd) override;
};

}  // namespace ostrel
