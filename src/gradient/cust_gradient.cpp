#include "gradient/cust_gradient.h"

#include "gradient/gradient_ramp.h"

#ifdef _WIN32
#include "framework/activation_context.h"
#include "framework/module.h"
#include "noise/int_convert.h"
#include "resource.h"

#include <windowsx.h>
#endif

namespace ostrel {

IGradient::IGradient(HWND control, GradientRamp* shown) : hwnd(control), ramp(shown) {
    if (ramp) ramp->SetHwnd(hwnd);
#ifdef _WIN32
    if (hwnd) SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
#endif
}

IGradient::~IGradient() {
#ifdef _WIN32
    if (hwnd) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
#endif
    // A ramp that no window shows has none, so that its map's updates repaint nothing.
    if (ramp) ramp->SetHwnd(nullptr);
#ifdef _WIN32
    if (hwnd) DestroyWindow(hwnd);
#endif
    hwnd = nullptr;
    ramp = nullptr;
}

void IGradient::SetRamp(GradientRamp* shown) {
    if (ramp && ramp != shown) ramp->SetHwnd(nullptr);
    ramp = shown;
    if (!ramp) return;
    ramp->SetHwnd(hwnd);
    ramp->Invalidate();
}

#ifdef _WIN32

namespace {

constexpr COLORREF kFrameColour = RGB(175, 175, 175);
constexpr COLORREF kMarkerColour = RGB(0, 0, 0);
constexpr COLORREF kSelectedMarkerColour = RGB(255, 255, 255);

// The low 8 bits of the channel scaled to 255 and truncated: colours outside [0, 1] wrap.
BYTE WrappedByte(float channel) { return static_cast<BYTE>(TruncToInt(channel * 255.0f) & 0xff); }

// A key's two triangles centred on column c, one in each band, widest at the window's edge and
// one pixel wide next to the colours, at which they point.
void DrawMarkers(HDC dc, int c, int h, COLORREF colour) {
    for (int d = 0; d < kRampBand; ++d) {
        const int top = kRampBand - 1 - d;
        const int bottom = h - kRampBand + d;
        for (int x = c - d; x <= c + d; ++x) {
            SetPixelV(dc, x, top, colour);
            SetPixelV(dc, x, bottom, colour);
        }
    }
}

bool Inside(HWND hwnd, int x, int y) {
    RECT client;
    const POINT at = {x, y};
    return GetClientRect(hwnd, &client) && PtInRect(&client, at);
}

GradientRamp* RampOf(HWND hwnd) {
    const auto* control = reinterpret_cast<const IGradient*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return control ? control->ramp : nullptr;
}

// The right button's menu. Its command applies where the button went up, wherever the cursor
// has gone since.
void TrackKeyMenu(HWND hwnd, int x, int y) {
    HMENU menu = LoadMenuW(ModuleInstance(), MAKEINTRESOURCEW(IDR_GRADIENT_MENU));
    if (!menu) return;
    POINT cursor = {};
    GetCursorPos(&cursor);
    const int command = TrackPopupMenuEx(GetSubMenu(menu, 0), TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x,
                                         cursor.y, hwnd, nullptr);
    DestroyMenu(menu);
    // The menu's loop has run other messages meanwhile, which may have taken the ramp away.
    if (command <= 0) return;
    if (GradientRamp* ramp = RampOf(hwnd)) ramp->OnMenuCommand(x, y, command);
}

}  // namespace

void RegisterCustGradientClass() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = CustGradientWndProc;
    wc.hInstance = ModuleInstance();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    wc.lpszClassName = L"CustGradient";
    ModuleActivationScope scope;
    RegisterClassExW(&wc);
}

LRESULT CALLBACK CustGradientWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return 0;
    }
    GradientRamp* ramp = RampOf(hwnd);
    if (!ramp) return DefWindowProcW(hwnd, message, wParam, lParam);
    // Signed: while a drag holds the mouse, the pointer may be left of or above the control.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    const bool alt = GetKeyState(VK_MENU) < 0;
    const bool dragging = GetCapture() == hwnd;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC hdc = BeginPaint(hwnd, &paint);
        ramp->Paint(hdc);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_MOUSEMOVE:
        // The drag ends at the release, or when another window takes the mouse.
        if (dragging && (wParam & MK_LBUTTON)) ramp->DragKey(x);
        return 0;
    case WM_LBUTTONDOWN:
        // Held from the press, so that a drag past an end puts the key at that end.
        SetCapture(hwnd);
        ramp->SelectKeyAt(x, alt);
        return 0;
    case WM_LBUTTONUP:
        if (dragging) ReleaseCapture();
        // A release outside, which only the drag's hold brings here, is no click on the control.
        if (Inside(hwnd, x, y)) ramp->ToggleKeyAt(x, y, alt);
        return 0;
    case WM_RBUTTONUP:
        if (Inside(hwnd, x, y)) TrackKeyMenu(hwnd, x, y);
        return 0;
    case WM_MBUTTONUP: return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Drawn pixel by pixel into a bitmap of the window's size, then copied in one transfer, so the
// window never shows half a picture.
void GradientRamp::Paint(HDC hdc) const {
    const int w = width;
    const int h = height;
    if (!hwnd || w <= 0 || h <= 0) return;
    HDC memory = CreateCompatibleDC(hdc);
    if (!memory) return;
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, w, h);
    if (!bitmap) {
        DeleteDC(memory);
        return;
    }
    HGDIOBJ previous = SelectObject(memory, bitmap);

    HBRUSH frame = CreateSolidBrush(kFrameColour);
    const RECT bands[] = {{0, 0, w, kRampBand}, {0, 0, kRampBand, h}, {w - kRampBand, 0, w, h}, {0, h - kRampBand, w, h}};
    for (const RECT& band : bands) FillRect(memory, &band, frame);
    DeleteObject(frame);

    // One look-up per column of the colour area; a single column shows position 0.
    const int first = kRampBand;
    const int last = w - kRampBand - 1;
    const float step = last > first ? 1.0f / static_cast<float>(last - first) : 0.0f;
    for (int i = first; i <= last; ++i) {
        const AColor c = GetKeyColor(static_cast<float>(i - first) * step);
        const COLORREF colour = RGB(WrappedByte(c.r), WrappedByte(c.g), WrappedByte(c.b));
        for (int row = kRampBand; row < h - kRampBand; ++row) SetPixelV(memory, i, row, colour);
    }

    // The selected key's markers last, over any others at the same place.
    const int chosen = EntryOf(selected);
    for (int k = 0; k < count(); ++k)
        if (k != chosen) DrawMarkers(memory, MarkerCentre(positions[static_cast<std::size_t>(k)]), h, kMarkerColour);
    if (chosen >= 0)
        DrawMarkers(memory, MarkerCentre(positions[static_cast<std::size_t>(chosen)]), h, kSelectedMarkerColour);

    BitBlt(hdc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

#else

// Linux has no windows to register a class for.
void RegisterCustGradientClass() {}

#endif  // _WIN32

}  // namespace ostrel
