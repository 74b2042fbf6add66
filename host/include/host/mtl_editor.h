// The material editor's rollup panel (Windows only): the host component in which an editor shows
// an object's rollouts. Rollouts stack from top to bottom in a scrollable child window, each a
// title bar (a click rolls it up or opens it) over its dialog.
//
// How the host runs a block's rollout (CreateParamDlgs, CreateParamMap2):
// - The dialog comes from the class's module (ClassDesc::HInstance), the title from that
//   module's string table (the description's title id; the block's internal name when the
//   module has no such string).
// - Every control the description names is bound to its parameter: a spinner and its edit to a
//   float or int (the block's range as the spinner's limits, the description's scale), a check
//   box or check button to a bool, a combo box to an int by list position, a colour swatch to a
//   colour, an edit box to a string or number, a map button to a texmap (its face: the map's
//   name, else its class name, else "None"; a click offers "None" and the registered texture-map
//   classes and sets a new map of the chosen class), a node pick button to a node (a click offers
//   "None" and the scene's nodes). A change made in a control is written to the block at the
//   editor's time, the parameter's controls then show what the block kept, and once the user
//   procedure has handled the control's message the editor hears MtlChanged. A change of the
//   block made anywhere else (a script, another rollout) shows in its controls at once, whether
//   or not the block's owner refreshes the rollout. A control that the dialog lacks is reported
//   once (debug output); the others work.
//   A dialog that the module lacks is reported (debug output) and gives no rollout.
// - The user procedure sees, at the editor's time: WM_INITDIALOG once the controls show the
//   block (or when it is installed on an open rollout); WM_SHOWWINDOW when the rollout opens or
//   rolls up; every other message after the host has handled it (a control's change is in the
//   block by then); WM_DESTROY before the rollout lets go of its controls.
// - Switching the master dialog to another object of the class keeps the windows: every rollout
//   shows the new object's block, the added dialogs move (SetDlgThing, else their SetThing), each
//   procedure hears SetThing, and the controls are refreshed.
#pragma once

#ifdef _WIN32

#include "host/paramblock.h"

#include <functional>
#include <memory>

// One rollout of the panel, as an editor lists it.
struct RolloutInfo {
    HWND dialog = nullptr;
    MSTR title;
    bool open = false;
};

class MtlEditorPanel final : public IMtlParams {
public:
    // A panel filling area (client coordinates) of parent.
    MtlEditorPanel(HWND parent, const RECT& area);
    // Destroys the panel window with every rollout still in it.
    ~MtlEditorPanel() override;
    MtlEditorPanel(const MtlEditorPanel&) = delete;
    MtlEditorPanel& operator=(const MtlEditorPanel&) = delete;

    HWND GetHWnd() const;
    void Move(const RECT& area);

    // The editor's time, at which rollouts read and write their blocks.
    TimeValue GetTime() override;
    void SetTime(TimeValue t);
    // Calls the editor's callback (none by default).
    void MtlChanged() override;
    void SetMtlChangedCallback(std::function<void()> callback);

    HWND AddRollupPage(HINSTANCE hInst, const MCHAR* dlgTemplate, DLGPROC dlgProc, const MCHAR* title,
                       LPARAM param = 0, DWORD flags = 0) override;
    void DeleteRollupPage(HWND hDlg) override;

    // The rollouts from top to bottom.
    int NumRollouts() const;
    RolloutInfo GetRollout(int i) const;
    // Opens or rolls up rollout i; its dialog gets WM_SHOWWINDOW.
    void SetRolloutOpen(int i, bool open);
    // Pixels that all rollouts take stacked, as they are now open or rolled up.
    int ContentHeight() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl;
};

#endif  // _WIN32
