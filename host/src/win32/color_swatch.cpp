// "ColorSwatch": a framed patch of the colour. A click opens the system's colour dialog; a colour
// chosen there becomes the swatch's and reaches the dialog as CC_COLOR_CHANGE.
#include "win32/controls.h"
#include "win32/window_classes.h"

#include <commdlg.h>

namespace {

// Clamps first, because a channel outside 0 to 1 would not fit its byte. Alpha has no place in a
// COLORREF and is dropped.
COLORREF ToColorRef(const AColor& c) {
    Color clamped(c.r, c.g, c.b);
    clamped.ClampMinMax();
    return RGB(static_cast<BYTE>(clamped.r * 255.0f + 0.5f), static_cast<BYTE>(clamped.g * 255.0f + 0.5f),
               static_cast<BYTE>(clamped.b * 255.0f + 0.5f));
}

class ColorSwatch final : public CustomControl<IColorSwatch> {
public:
    using CustomControl::CustomControl;

    COLORREF GetColor() override { return ToColorRef(color); }
    COLORREF SetColor(COLORREF c, BOOL notify) override {
        // A COLORREF has no alpha, so the present one is kept. The returned value is the colour
        // before the change.
        return ToColorRef(SetAColor(AColor(Color(c), color.a), notify));
    }
    AColor GetAColor() override { return color; }
    AColor SetAColor(const AColor& c, BOOL notify) override {
        const AColor old = color;
        // Stored unclamped: GetAColor gives back exactly what was set, while GetColor rounds to
        // bytes. The new colour is in place before Notify, which sends its message synchronously,
        // so a handler that asks the swatch already gets it.
        color = c;
        if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
        if (notify) Notify(CC_COLOR_CHANGE, TRUE);
        return old;
    }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
        switch (msg) {
        case WM_PAINT: Paint(); return 0;
        // Claims the background as erased, since Paint covers the whole client area; this avoids a
        // flicker.
        case WM_ERASEBKGND: return 1;
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
        case WM_LBUTTONUP: Choose(); return 0;
        default: return DefWindowProcW(hwnd, msg, wParam, lParam);
        }
    }

private:
    void Choose() {
        if (!IsWindowEnabled(hwnd)) return;
        // Static, so the user's custom colours are shared by all swatches and last from one
        // opening to the next.
        static COLORREF custom[16] = {};
        CHOOSECOLORW cc = {};
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = GetParent(hwnd);
        cc.rgbResult = GetColor();
        cc.lpCustColors = custom;
        cc.Flags = CC_RGBINIT | CC_FULLOPEN;
        // Choosing the same byte colour counts as no change. Otherwise a float of 0.5, shown as
        // 128, would come back as 128/255 and lose its exact value. Cancelling also changes
        // nothing.
        if (ChooseColorW(&cc) && cc.rgbResult != GetColor()) SetColor(cc.rgbResult, TRUE);
    }

    void Paint() {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        // BF_ADJUST shrinks rc to the inside of the frame, so the fills below do not paint over
        // it.
        DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        // A disabled swatch shows its colour behind a grey hatch.
        HBRUSH fill = CreateSolidBrush(GetColor());
        FillRect(dc, &rc, fill);
        DeleteObject(fill);
        if (!IsWindowEnabled(hwnd)) {
            HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, GetSysColor(COLOR_GRAYTEXT));
            // Transparent mode leaves the gaps between the hatch lines unpainted, so the colour
            // shows through.
            SetBkMode(dc, TRANSPARENT);
            FillRect(dc, &rc, hatch);
            DeleteObject(hatch);
        }
        EndPaint(hwnd, &ps);
    }

    AColor color{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace

void RegisterColorSwatchClass(HINSTANCE instance) {
    RegisterHostClass(instance, kColorSwatchClass, ControlWindowProc<ColorSwatch>);
}

// Each successful call adds a use that has to be given back through ReleaseIColorSwatch.
IColorSwatch* GetIColorSwatch(HWND hCtrl) { return AcquireControl<ColorSwatch>(hCtrl, kColorSwatchClass); }

void ReleaseIColorSwatch(IColorSwatch* control) {
    // If the window is already gone, dropping the last use deletes the object.
    if (control) static_cast<ColorSwatch*>(control)->DropUse();
}
