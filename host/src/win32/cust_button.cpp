// "CustButton": a push button drawn by the host, or a check button that stays in while checked.
// A click (mouse, space key or BM_CLICK) sends WM_COMMAND with BN_CLICKED to the dialog; a check
// button toggles first.
#include "win32/controls.h"
#include "win32/window_classes.h"

namespace {

class CustButton final : public CustomControl<ICustButton> {
public:
    using CustomControl::CustomControl;

    void SetText(const MCHAR* text) override {
        if (hwnd) SetWindowTextW(hwnd, text ? text : L"");
    }
    void SetType(CustButType t) override {
        type = t;
        Redraw();
    }
    void SetCheck(BOOL on) override {
        checked = on != FALSE;
        Redraw();
    }
    BOOL IsChecked() override { return checked; }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
        switch (msg) {
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETFONT:
            font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam)) Redraw();
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
        case WM_SETTEXT: {
            const LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
            Redraw();
            return r;
        }
        case WM_ENABLE: Redraw(); return 0;
        case WM_GETDLGCODE: return DLGC_BUTTON;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            pressed = true;
            SetCapture(hwnd);
            Redraw();
            return 0;
        case WM_LBUTTONUP:
            if (pressed) {
                pressed = false;
                if (GetCapture() == hwnd) ReleaseCapture();
                Redraw();
                POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
                RECT rc;
                GetClientRect(hwnd, &rc);
                if (PtInRect(&rc, p)) Click();
            }
            return 0;
        case WM_CAPTURECHANGED:
            if (pressed) {
                pressed = false;
                Redraw();
            }
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE) Click();
            return 0;
        case BM_CLICK: Click(); return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: Redraw(); break;
        default: break;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }

private:
    void Redraw() {
        if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
    }

    void Click() {
        if (!IsWindowEnabled(hwnd)) return;
        if (type == CBT_CHECK) SetCheck(!checked);
        SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
    }

    void Paint() {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        const bool enabled = IsWindowEnabled(hwnd);
        const bool in = pressed || checked;
        DrawFrameControl(dc, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (in ? DFCS_PUSHED : 0));
        RECT face = rc;
        InflateRect(&face, -2, -2);
        if (checked) FillRect(dc, &face, GetSysColorBrush(COLOR_HIGHLIGHT));
        const HGDIOBJ oldFont = SelectObject(dc, ControlFont(font));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : checked ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
        if (in) OffsetRect(&face, 1, 1);
        const std::wstring text = WindowText(hwnd);
        DrawTextW(dc, text.c_str(), -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        SelectObject(dc, oldFont);
        if (GetFocus() == hwnd) {
            InflateRect(&face, -1, -1);
            DrawFocusRect(dc, &face);
        }
        EndPaint(hwnd, &ps);
    }

    CustButType type = CBT_PUSH;
    bool checked = false;
    bool pressed = false;
    HFONT font = nullptr;
};

}  // namespace

void RegisterCustButtonClass(HINSTANCE instance) {
    RegisterHostClass(instance, kCustButtonClass, ControlWindowProc<CustButton>);
}

ICustButton* GetICustButton(HWND hCtrl) { return AcquireControl<CustButton>(hCtrl, kCustButtonClass); }

void ReleaseICustButton(ICustButton* control) {
    if (control) static_cast<CustButton*>(control)->DropUse();
}
