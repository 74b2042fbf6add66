// The texture output's rollout window: the host's own dialog, each control tied to one setting.
#include "texture_output_dlg.h"

#include "win32/controls.h"
#include "win32/host_resource.h"
#include "win32/window_classes.h"

namespace {

// The controls of each setting: a spinner with its edit, or (edit 0) a check box.
struct SettingControls {
    int edit, control;
};
constexpr SettingControls kControls[TEXOUT_NUM_SETTINGS] = {
    {IDC_TEXOUT_OUTPUT_AMOUNT_EDIT, IDC_TEXOUT_OUTPUT_AMOUNT_SPIN},
    {IDC_TEXOUT_RGB_LEVEL_EDIT, IDC_TEXOUT_RGB_LEVEL_SPIN},
    {IDC_TEXOUT_RGB_OFFSET_EDIT, IDC_TEXOUT_RGB_OFFSET_SPIN},
    {0, IDC_TEXOUT_INVERT},
    {0, IDC_TEXOUT_CLAMP},
    {0, IDC_TEXOUT_ALPHA_FROM_RGB},
    {IDC_TEXOUT_BUMP_AMOUNT_EDIT, IDC_TEXOUT_BUMP_AMOUNT_SPIN},
};

int SettingOfControl(int id) {
    for (int s = 0; s < TEXOUT_NUM_SETTINGS; ++s)
        if (kControls[s].control == id) return s;
    return -1;
}

}  // namespace

void TextureOutputDlg::OpenRollout() {
    if (imp)
        imp->AddRollupPage(HostInstance(), MAKEINTRESOURCEW(IDD_TEXTURE_OUTPUT), DialogProc, L"Output",
                           reinterpret_cast<LPARAM>(this), 0);
}

void TextureOutputDlg::CloseRollout() {
    if (dialog) imp->DeleteRollupPage(dialog);
}

void TextureOutputDlg::ShowSettings() {
    if (!dialog || !thing) return;
    for (int s = 0; s < TEXOUT_NUM_SETTINGS; ++s) {
        const float v = thing->GetSetting(static_cast<TexOutSetting>(s));
        if (TextureOutput::kSettings[s].isSwitch) {
            CheckDlgButton(dialog, kControls[s].control, v != 0.0f ? BST_CHECKED : BST_UNCHECKED);
        } else if (ISpinnerControl* spin = GetISpinner(GetDlgItem(dialog, kControls[s].control))) {
            spin->SetValue(v, FALSE);
            ReleaseISpinner(spin);
        }
    }
}

void TextureOutputDlg::Edit(UINT msg, WPARAM wParam) {
    const int s = SettingOfControl(LOWORD(wParam));
    if (s < 0 || !thing) return;
    float v;
    if (msg == CC_SPINNER_CHANGE && !TextureOutput::kSettings[s].isSwitch) {
        ISpinnerControl* spin = GetISpinner(GetDlgItem(dialog, kControls[s].control));
        if (!spin) return;
        v = spin->GetFVal();
        ReleaseISpinner(spin);
    } else if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && TextureOutput::kSettings[s].isSwitch) {
        v = IsDlgButtonChecked(dialog, kControls[s].control) == BST_CHECKED ? 1.0f : 0.0f;
    } else {
        return;
    }
    if (thing->SetSetting(static_cast<TexOutSetting>(s), v)) imp->MtlChanged();
    ShowSettings();
}

INT_PTR CALLBACK TextureOutputDlg::DialogProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TextureOutputDlg*>(GetWindowLongPtrW(w, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        self = reinterpret_cast<TextureOutputDlg*>(lParam);
        SetWindowLongPtrW(w, DWLP_USER, lParam);
        self->dialog = w;
        for (int s = 0; s < TEXOUT_NUM_SETTINGS; ++s) {
            const TexOutSettingInfo& info = TextureOutput::kSettings[s];
            if (info.isSwitch) continue;
            if (ISpinnerControl* spin = SetupFloatSpinner(w, kControls[s].control, kControls[s].edit, info.low, info.high,
                                                          info.defaultValue, SPIN_AUTOSCALE))
                ReleaseISpinner(spin);
        }
        self->ShowSettings();
        return TRUE;
    case WM_DESTROY:
        if (self) self->dialog = nullptr;
        SetWindowLongPtrW(w, DWLP_USER, 0);
        return FALSE;
    case WM_COMMAND:
    case CC_SPINNER_CHANGE:
        if (self) self->Edit(msg, wParam);
        return TRUE;
    default: return FALSE;
    }
}
