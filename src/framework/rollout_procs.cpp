/*
 * Handles the dialog messages of rollouts that hold drop-down lists. Opening a dialog runs the
 * map's own set-up, captions the lock buttons, fills the lists and then selects from the block;
 * showing it repeats only the selection. Filling and selecting depend on each other through
 * position: the parameter's value is used directly as the list index.
 */
#include "framework/rollout_procs.h"

#include "framework/module.h"
#include "host/core.h"

namespace ostrel {

namespace {

#ifdef _WIN32
void Send(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) { SendMessageW(w, msg, wParam, lParam); }
#else
void Send(HWND, UINT, WPARAM, LPARAM) {}
#endif

void Caption(HWND dialog, int id, const MCHAR* text) {
    // The button interface is acquired for this one call and must be released; a missing control
    // is skipped.
    if (ICustButton* button = GetICustButton(DialogItem(dialog, id))) {
        button->SetText(text);
        ReleaseICustButton(button);
    }
}

void Fill(HWND dialog, const RolloutList& list) {
    HWND combo = DialogItem(dialog, list.control);
    for (const int item : list.items) {
        // A text the string table lacks still takes its place, so positions stay the values.
        const wchar_t* text = GetString(item);
        Send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : L""));
    }
}

void Select(HWND dialog, const RolloutList& list, IParamBlock2* pb, TimeValue t) {
    int value = 0;
    Interval valid = FOREVER;
    // Without a block, or when the read fails, the list keeps its current selection.
    if (pb && pb->GetValue(list.param, t, value, valid))
        Send(DialogItem(dialog, list.control), CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

const RolloutList* ListOf(const RolloutLists& lists, int control) {
    for (const RolloutList& list : lists.lists)
        if (list.control == control) return &list;
    return nullptr;
}

void SelectAll(HWND dialog, const RolloutLists& lists, IParamBlock2* pb, TimeValue t) {
    if (lists.selectionOrder.empty()) {
        for (const RolloutList& list : lists.lists) Select(dialog, list, pb, t);
        return;
    }
    // A control id that matches no list is passed over, and a list absent from a non-empty order
    // is not selected.
    for (const int control : lists.selectionOrder)
        if (const RolloutList* list = ListOf(lists, control)) Select(dialog, *list, pb, t);
}

}  // namespace

#ifdef _WIN32
HWND DialogItem(HWND dialog, int id) { return dialog ? GetDlgItem(dialog, id) : nullptr; }
#else
HWND DialogItem(HWND, int) { return nullptr; }
#endif

INT_PTR ListRolloutProc::DlgProc(TimeValue t, IParamMap2* pmap, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        // Runs before the lists are filled, so an override must not count on their items.
        InitDialog(t, pmap, hWnd);
        for (const int id : lists.lockButtons) Caption(hWnd, id, L"L");
        for (const RolloutList& list : lists.lists) Fill(hWnd, list);
        [[fallthrough]];
    case WM_SHOWWINDOW:
        SelectAll(hWnd, lists, pmap ? pmap->GetParamBlock() : nullptr, t);
        return TRUE;
    default: return Message(t, pmap, hWnd, msg, wParam, lParam);
    }
}

}  // namespace ostrel
