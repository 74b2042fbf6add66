// The texture output's rollout: one dialog object that an editor keeps and moves between the
// outputs of several maps. With an editor on Windows it is a rollout of the host's own dialog
// (win32/texture_output_rollout.cpp); otherwise it has no window.
#pragma once

#include "host/paramblock.h"
#include "host/texture_output.h"

class TextureOutputDlg final : public ParamDlg {
public:
    TextureOutputDlg(TextureOutput* t, IMtlParams* imp);
    ~TextureOutputDlg() override;

    Class_ID ClassID() override { return DEFAULT_TEXOUTPUT_CLASS_ID; }
    // Only a texture output can be shown; anything else leaves the dialog as it is.
    void SetThing(ReferenceTarget* m) override;
    ReferenceTarget* GetThing() override { return thing; }
    void SetTime(TimeValue) override { ShowSettings(); }
    void ReloadDialog() override { ShowSettings(); }
    void ActivateDlg(BOOL) override {}
    void DeleteThis() override { delete this; }

private:
    // The window side: open and close the rollout, show the output's settings in its controls.
    void OpenRollout();
    void CloseRollout();
    void ShowSettings();
#ifdef _WIN32
    static INT_PTR CALLBACK DialogProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam);
    void Edit(UINT msg, WPARAM wParam);
#endif

    TextureOutput* thing;
    // Only the window side reads these; Linux has none.
    [[maybe_unused]] IMtlParams* imp;
    [[maybe_unused]] HWND dialog = nullptr;
};
