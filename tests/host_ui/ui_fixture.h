// Real windows for the host's UI tests: a frame with the material editor's panel, a map of the
// test class open in it, and the messages a person's input would send.
#pragma once

#include "fixtures/module_instance.h"
#include "host/mtl_editor.h"
#include "ui_test_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ostrel::test {

// Whether windows can be made at all (Wine needs an X display: run under xvfb-run).
bool WindowsAvailable();

// Windows of this thread, top-level and children, and the process's GDI objects. Wine answers 0
// for GetGuiResources, so there the GDI count is the number of handle-table slots that name a
// live object.
int CountThreadWindows();
int CountGdiObjects();

// Lets queued messages (painting, timers) run.
void PumpMessages();

// Types text into an edit as keystrokes (after selecting what it holds), then presses Enter.
void TypeInto(HWND edit, const std::wstring& text);
// A click on the upper or lower half of a spinner, and a drag of dy pixels (negative: up).
void ClickSpinner(HWND spinner, bool upper);
void DragSpinner(HWND spinner, int dy);
// Queues the keys that pick item `index` of the popup menu that the next click opens.
void PickFromNextMenu(int index);
// The selected text of a combo box and a window's text.
std::wstring Text(HWND w);

// Writes the window's pixels, as the screen shows them, to a 24-bit BMP file.
bool WriteWindowBitmap(HWND w, const std::wstring& path);

class RolloutTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens map's rollouts in the panel (the editor showing map).
    void Open(UiTestMap* m);
    void Close();
    UiTestMap* NewMap();

    // The dialog of rollout i (0 main, 1 second, 2 texture output) and its control id.
    HWND Dialog(int rollout) const { return panel->GetRollout(rollout).dialog; }
    HWND Item(int rollout, int id) const { return GetDlgItem(Dialog(rollout), id); }

    float Float(UiTestMap* m, ParamID id, IParamBlock2* pb = nullptr) const;
    int Int(UiTestMap* m, ParamID id) const;

    ScopedModuleInstance module;
    HWND frame = nullptr;
    std::unique_ptr<MtlEditorPanel> panel;
    UiTestMap* map = nullptr;
    std::vector<UiTestMap*> maps;
    ParamDlg* master = nullptr;
    int changes = 0;  // MtlChanged calls
};

}  // namespace ostrel::test
