// What the host's custom controls share: each control window owns one object that implements its
// interface. Get... hands the object out with one more use and Release... drops that use, so an
// interface released after its window is gone is still safe; the object ends with the last of
// both.
#pragma once

#include "host/core.h"

#include <string>

// A tooltip window for one control, made when first asked for and ended with the control.
class ControlTooltip {
public:
    void Set(HWND control, bool on, const wchar_t* text);
    void Destroy();

private:
    HWND window = nullptr;
};

template <class Interface>
class CustomControl : public Interface {
public:
    explicit CustomControl(HWND h) : hwnd(h) {}

    HWND GetHwnd() override { return hwnd; }
    void Enable(BOOL onOff = TRUE) override {
        if (!hwnd) return;
        EnableWindow(hwnd, onOff);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    void Disable() override { Enable(FALSE); }
    BOOL IsEnabled() override { return hwnd && IsWindowEnabled(hwnd); }
    void SetTooltip(bool onOff, const MCHAR* text) override { tooltip.Set(hwnd, onOff, text); }
    INT_PTR Execute(int, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return 0; }
    void UpdateEnableState() override {
        if (hwnd) InvalidateRect(hwnd, nullptr, TRUE);
    }

    void AddUse() { ++uses; }
    void DropUse() {
        if (--uses == 0 && !hwnd) delete this;
    }
    // The control's window is going away.
    void WindowDestroyed() {
        tooltip.Destroy();
        hwnd = nullptr;
        if (uses == 0) delete this;
    }

protected:
    ~CustomControl() override = default;

    // A notification to the dialog holding the control.
    void Notify(UINT msg, WORD high) const {
        if (hwnd) SendMessageW(GetParent(hwnd), msg, MAKEWPARAM(GetDlgCtrlID(hwnd), high), reinterpret_cast<LPARAM>(hwnd));
    }

    HWND hwnd;

private:
    int uses = 0;
    ControlTooltip tooltip;
};

// Whether window w is of the window class name.
bool IsWindowOfClass(HWND w, const wchar_t* name);

// The control object of a window of class name (NULL for any other window).
template <class Control>
Control* ControlOfWindow(HWND w, const wchar_t* name) {
    return IsWindowOfClass(w, name) ? reinterpret_cast<Control*>(GetWindowLongPtrW(w, GWLP_USERDATA)) : nullptr;
}

// The same, handed out with one more use.
template <class Control>
Control* AcquireControl(HWND w, const wchar_t* name) {
    Control* c = ControlOfWindow<Control>(w, name);
    if (c) c->AddUse();
    return c;
}

// The window procedure of a control class whose object handles every message between creation
// and destruction through Handle(msg, wParam, lParam).
template <class Control>
LRESULT CALLBACK ControlWindowProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* c = reinterpret_cast<Control*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        c = new Control(w);
        SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c));
    }
    if (!c) return DefWindowProcW(w, msg, wParam, lParam);
    const LRESULT result = c->Handle(msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(w, GWLP_USERDATA, 0);
        c->WindowDestroyed();
    }
    return result;
}

// Numbers as the controls show and read them: integers plainly, floats with up to four decimals
// (at least one), universe values followed by the scene unit.
std::wstring FormatNumber(float v, EditSpinnerType type);
// The whole text as one number, blanks around it allowed and, for a universe type, the scene
// unit after it; false for anything else.
bool ParseNumber(const wchar_t* text, EditSpinnerType type, double& v);
// The text of a window.
std::wstring WindowText(HWND w);

// The spinner fed by an edit takes the text typed into it (spinner.cpp), and an edit learns
// which spinner it feeds (cust_edit.cpp).
void SpinnerTakeText(HWND spinner, const wchar_t* text);
void LinkEditToSpinner(HWND edit, HWND spinner);

// The font a dialog gave the control (WM_SETFONT), or the system's.
HFONT ControlFont(HFONT given);
