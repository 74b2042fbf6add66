// "CustEdit": the system's edit control with the host's commit behaviour. Enter, or leaving the
// edit after typing, commits the text: the linked spinner (if any) takes it, and the dialog gets
// WM_CUSTEDIT_ENTER.
#include "win32/controls.h"
#include "win32/window_classes.h"

#include <cmath>

namespace {

WNDPROC systemEditProc = nullptr;

class CustEdit final : public CustomControl<ICustEdit> {
public:
    using CustomControl::CustomControl;

    HWND spinner = nullptr;  // the spinner this edit feeds, if any

    void GetText(MCHAR* text, int capacity) override {
        if (!text || capacity <= 0) return;
        text[0] = L'\0';
        if (hwnd) GetWindowTextW(hwnd, text, capacity);
    }
    void SetText(const MCHAR* text) override {
        if (hwnd) SetWindowTextW(hwnd, text ? text : L"");
    }
    float GetFloat(BOOL* valid) override {
        double v = 0.0;
        const bool ok = hwnd && ParseNumber(WindowText(hwnd).c_str(), EDITTYPE_FLOAT, v);
        if (valid) *valid = ok;
        return ok ? static_cast<float>(v) : 0.0f;
    }
    int GetInt(BOOL* valid) override {
        const float v = GetFloat(valid);
        return static_cast<int>(std::lround(v));
    }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
        switch (msg) {
        case WM_NCCREATE: {
            // Long texts scroll; a template that draws no border gets the sunken one.
            auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
            cs->style |= ES_AUTOHSCROLL;
            SetWindowLongPtrW(hwnd, GWL_STYLE, cs->style);
            if (!(cs->style & WS_BORDER) && !(cs->dwExStyle & WS_EX_CLIENTEDGE)) {
                cs->dwExStyle |= WS_EX_CLIENTEDGE;
                SetWindowLongPtrW(hwnd, GWL_EXSTYLE, cs->dwExStyle);
            }
            break;
        }
        case WM_GETDLGCODE: {
            // Enter belongs to the edit, not to the dialog's default button.
            const auto* m = reinterpret_cast<const MSG*>(lParam);
            const LRESULT code = CallWindowProcW(systemEditProc, hwnd, msg, wParam, lParam);
            return m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN ? code | DLGC_WANTALLKEYS : code;
        }
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                Commit();
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == L'\r') return 0;
            break;
        case WM_KILLFOCUS:
            if (SendMessageW(hwnd, EM_GETMODIFY, 0, 0)) Commit();
            break;
        default:
            break;
        }
        return CallWindowProcW(systemEditProc, hwnd, msg, wParam, lParam);
    }

private:
    void Commit() {
        SendMessageW(hwnd, EM_SETMODIFY, FALSE, 0);
        if (spinner) SpinnerTakeText(spinner, WindowText(hwnd).c_str());
        Notify(WM_CUSTEDIT_ENTER, 0);
    }
};

}  // namespace

void RegisterCustEditClass(HINSTANCE instance) {
    // A superclass of the system's edit: its window procedure runs under ours.
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(nullptr, L"EDIT", &wc)) return;
    systemEditProc = wc.lpfnWndProc;
    wc.lpfnWndProc = ControlWindowProc<CustEdit>;
    wc.hInstance = instance;
    wc.style |= CS_GLOBALCLASS;
    wc.lpszClassName = kCustEditClass;
    RegisterClassExW(&wc);
}

void LinkEditToSpinner(HWND edit, HWND spinner) {
    if (CustEdit* e = ControlOfWindow<CustEdit>(edit, kCustEditClass)) e->spinner = spinner;
}

ICustEdit* GetICustEdit(HWND hCtrl) { return AcquireControl<CustEdit>(hCtrl, kCustEditClass); }

void ReleaseICustEdit(ICustEdit* control) {
    if (control) static_cast<CustEdit*>(control)->DropUse();
}
