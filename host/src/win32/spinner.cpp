// "SpinnerControl": two arrow halves. A click on a half steps the value once (and again while
// held); dragging up or down with the button held moves it by one step per pixel; the right
// button during a drag puts the value back. The linked edit shows the value and feeds typed ones.
#include "win32/controls.h"
#include "win32/window_classes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 60;
constexpr int kDragThreshold = 2;  // pixels before a press becomes a drag

class Spinner final : public CustomControl<ISpinnerControl> {
public:
    using CustomControl::CustomControl;

    float GetFVal() override { return value; }
    int GetIVal() override { return static_cast<int>(std::lround(value)); }
    void SetValue(float v, BOOL notify) override { Change(v, notify, false); }
    void SetValue(int v, BOOL notify) override { Change(static_cast<float>(v), notify, false); }
    void SetLimits(float minVal, float maxVal, BOOL limitCurValue) override {
        low = std::min(minVal, maxVal);
        high = std::max(minVal, maxVal);
        if (limitCurValue) Change(value, FALSE, false);
    }
    void SetScale(float step) override {
        autoScale = step <= 0.0f;
        if (step > 0.0f) scale = step;
    }
    void SetAutoScale(BOOL on) override { autoScale = on; }
    void LinkToEdit(HWND editWindow, EditSpinnerType editType) override {
        edit = editWindow;
        type = editType;
        LinkEditToSpinner(edit, hwnd);
        if (IsPositive()) low = std::max(low, 0.0f);
        ShowValue();
    }
    void Enable(BOOL onOff) override {
        CustomControl::Enable(onOff);
        if (edit) EnableWindow(edit, onOff);
    }

    // The user typed text into the linked edit: a number within the limits, or nothing.
    void TakeText(const wchar_t* text) {
        double v = 0.0;
        if (ParseNumber(text, type, v)) Change(static_cast<float>(v), TRUE, false);
        else ShowValue();
    }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
        switch (msg) {
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
        case WM_LBUTTONDOWN: Press(static_cast<short>(HIWORD(lParam))); return 0;
        case WM_MOUSEMOVE:
            if (pressed && (wParam & MK_LBUTTON)) Drag(static_cast<short>(HIWORD(lParam)));
            return 0;
        case WM_LBUTTONUP: Release(true); return 0;
        case WM_RBUTTONDOWN:
            if (pressed) {
                Change(startValue, TRUE, dragging);
                Release(false);
            }
            return 0;
        case WM_CAPTURECHANGED:
            if (pressed && reinterpret_cast<HWND>(lParam) != hwnd) Release(true);
            return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer && pressed && !dragging) {
                SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
                Step();
            }
            return 0;
        default: return DefWindowProcW(hwnd, msg, wParam, lParam);
        }
    }

private:
    bool IsInteger() const { return type == EDITTYPE_INT || type == EDITTYPE_POS_INT; }
    bool IsPositive() const {
        return type == EDITTYPE_POS_INT || type == EDITTYPE_POS_FLOAT || type == EDITTYPE_POS_UNIVERSE;
    }

    // The step for one click or one pixel: fixed, or a tenth of the value's order of magnitude.
    float StepSize() const {
        if (!autoScale) return IsInteger() ? std::max(1.0f, std::round(scale)) : scale;
        const float magnitude = std::fabs(startValue);
        if (IsInteger()) return std::max(1.0f, std::pow(10.0f, std::floor(std::log10(std::max(magnitude, 1.0f))) - 1.0f));
        if (magnitude < 0.01f) return 0.001f;
        return std::pow(10.0f, std::floor(std::log10(magnitude)) - 1.0f);
    }

    void Change(float v, BOOL notify, bool fromDrag) {
        if (std::isnan(v)) return;
        v = std::clamp(v, low, high);
        if (IsInteger()) v = std::round(v);
        value = v;
        ShowValue();
        if (notify) Notify(CC_SPINNER_CHANGE, fromDrag ? TRUE : FALSE);
    }

    void ShowValue() {
        if (edit) SetWindowTextW(edit, FormatNumber(value, type).c_str());
    }

    void Press(int y) {
        if (!IsWindowEnabled(hwnd)) return;
        RECT rc;
        GetClientRect(hwnd, &rc);
        upper = y < (rc.bottom - rc.top) / 2;
        pressed = true;
        dragging = false;
        startY = y;
        startValue = value;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(CC_SPINNER_BUTTONDOWN, 0);
        Step();
        SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    }

    void Step() { Change(value + (upper ? StepSize() : -StepSize()), TRUE, false); }

    void Drag(int y) {
        if (!dragging && std::abs(y - startY) <= kDragThreshold) return;
        if (!dragging) {
            dragging = true;
            KillTimer(hwnd, kRepeatTimer);
        }
        Change(startValue + static_cast<float>(startY - y) * StepSize(), TRUE, true);
    }

    void Release(bool accepted) {
        if (!pressed) return;
        pressed = false;
        dragging = false;
        KillTimer(hwnd, kRepeatTimer);
        if (GetCapture() == hwnd) ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(CC_SPINNER_BUTTONUP, accepted ? TRUE : FALSE);
    }

    void Paint() {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        RECT top = rc, bottom = rc;
        top.bottom = bottom.top = (rc.top + rc.bottom) / 2;
        const UINT state = IsWindowEnabled(hwnd) ? 0 : DFCS_INACTIVE;
        const bool down = pressed && !dragging;
        DrawFrameControl(dc, &top, DFC_SCROLL, DFCS_SCROLLUP | state | (down && upper ? DFCS_PUSHED : 0));
        DrawFrameControl(dc, &bottom, DFC_SCROLL, DFCS_SCROLLDOWN | state | (down && !upper ? DFCS_PUSHED : 0));
        EndPaint(hwnd, &ps);
    }

    float value = 0.0f;
    float low = -1.0e30f, high = 1.0e30f;
    float scale = 0.1f;
    bool autoScale = true;
    HWND edit = nullptr;
    EditSpinnerType type = EDITTYPE_FLOAT;

    bool pressed = false, dragging = false, upper = true;
    int startY = 0;
    float startValue = 0.0f;
};

}  // namespace

void RegisterSpinnerClass(HINSTANCE instance) {
    RegisterHostClass(instance, kSpinnerClass, ControlWindowProc<Spinner>,
                         LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZENS)));
}

void SpinnerTakeText(HWND spinner, const wchar_t* text) {
    if (Spinner* s = ControlOfWindow<Spinner>(spinner, kSpinnerClass)) s->TakeText(text);
}

ISpinnerControl* GetISpinner(HWND hCtrl) { return AcquireControl<Spinner>(hCtrl, kSpinnerClass); }

void ReleaseISpinner(ISpinnerControl* control) {
    if (control) static_cast<Spinner*>(control)->DropUse();
}
