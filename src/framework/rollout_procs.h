// The rollout procedures the maps install on their blocks. What the host does not bind itself is
// mostly the same everywhere: lists filled from the string table when a dialog opens and selected
// from the block whenever it is shown, lock buttons captioned "L", and the curve control that the
// curve rollout borrows from its map. A map's procedure is therefore mostly a table of its lists,
// with hooks for its own set-up and messages.
#pragma once

#include "framework/curve_helpers.h"
#include "host/paramblock.h"

#include <span>

namespace ostrel {

// A drop-down list of a rollout: its control, the parameter it shows, and the string ids of its
// items in list order (an item's position is the parameter's value).
struct RolloutList {
    int control;
    ParamID param;
    std::span<const int> items;
};

// The lists and lock buttons of one rollout.
struct RolloutLists {
    std::span<const RolloutList> lists;   // in the order they are filled
    std::span<const int> selectionOrder;  // their controls in the order they are selected; empty: as filled
    std::span<const int> lockButtons;     // check buttons that read "L"
};

// Control `id` of a dialog; NULL for a dialog that lacks it, and always on Linux, which has no
// windows (no dialog ever reaches a procedure there).
HWND DialogItem(HWND dialog, int id);

// The procedure of a rollout with lists: on WM_INITDIALOG its own set-up, the "L" captions, the
// lists filled and selected; on WM_SHOWWINDOW (shown or rolled up) the lists selected again from
// the rollout's block at t. Both answer TRUE; every other message goes to Message.
class ListRolloutProc : public ParamMap2UserDlgProc {
public:
    explicit ListRolloutProc(const RolloutLists& lists) : lists(lists) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* pmap, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void DeleteThis() override { delete this; }

protected:
    // A new dialog's set-up before its lists are filled.
    virtual void InitDialog(TimeValue, IParamMap2*, HWND) {}
    // Any other message; FALSE leaves it to the host.
    virtual INT_PTR Message(TimeValue, IParamMap2*, HWND, UINT, WPARAM, LPARAM) { return FALSE; }

private:
    RolloutLists lists;
};

// A map's main rollout: switching it to another map refreshes the enabling for that map.
template <class Map>
class MainRolloutProc : public ListRolloutProc {
public:
    MainRolloutProc(Map* owner, const RolloutLists& lists) : ListRolloutProc(lists), map(owner) {}
    void SetThing(ReferenceTarget* m) override {
        map = static_cast<Map*>(m);
        if (map) map->EnableControls();
    }

    Map* map;
};

// The control id of the curve rollout's placeholder, inside which the curve control draws.
inline constexpr int kCurvePlaceholder = 1033;

// The curve rollout borrows its map's curve control while it shows that map: attached to the
// placeholder whenever it is not shown there, detached when the dialog goes or the rollout moves
// to another map, whose control the next message attaches.
template <class Map>
class CurveRolloutProc : public ParamMap2UserDlgProc {
public:
    explicit CurveRolloutProc(Map* owner) : map(owner) {}
    INT_PTR DlgProc(TimeValue, IParamMap2*, HWND hWnd, UINT msg, WPARAM, LPARAM) override {
        ICurveCtl* ctl = map ? map->curveCtl : nullptr;
        if (!ctl) return FALSE;
        HWND placeholder = DialogItem(hWnd, kCurvePlaceholder);
        // A detached control keeps its parent, so the parent alone does not say it is shown.
        if (ctl->GetCustomParentWnd() != placeholder || !ctl->IsActive()) AttachCurveControl(ctl, placeholder, map);
        switch (msg) {
        case WM_DESTROY: DetachCurveControl(ctl); return TRUE;
        case WM_INITDIALOG:
        case WM_SHOWWINDOW: AttachCurveControl(ctl, placeholder, map); return TRUE;
        default: return FALSE;
        }
    }
    void DeleteThis() override { delete this; }
    void SetThing(ReferenceTarget* m) override {
        if (map && map->curveCtl) DetachCurveControl(map->curveCtl);
        map = static_cast<Map*>(m);
    }

    Map* map;
};

}  // namespace ostrel
