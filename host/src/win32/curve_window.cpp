// The curve control's window: a child filling the control's custom parent, painting the grid of
// the control's ranges, every shown curve and its points. A point can be dragged with the left
// button (end points and locked axes stay put); each move is a range-checked SetPoint with
// notification, so the owner hears of it as of any change of the curve.
#include "host/curve.h"
#include "win32/window_classes.h"

#include <cstdlib>
#include <vector>

namespace {

// The point being dragged: one at a time, as there is one mouse.
struct DragState {
    // A point of -1 means nothing is being dragged.
    int curve = -1, point = -1;
};
DragState drag;

}  // namespace

// ToPixel maps curve values to pixels and Drag undoes that mapping by hand, so a change to zoom or
// scroll handling has to be made in both.
struct CurveWindow {
    static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* ctl = CreationObject<ICurveCtl>(w, msg, lParam);
        switch (msg) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT:
            // Without a control the area is still marked as painted; otherwise Windows would keep
            // sending WM_PAINT.
            if (ctl) Paint(*ctl, w);
            else ValidateRect(w, nullptr);
            return 0;
        case WM_ENABLE: InvalidateRect(w, nullptr, FALSE); return 0;
        case WM_LBUTTONDOWN:
            // Capturing the mouse brings the moves and the button's release here even when they
            // happen outside the window.
            if (ctl && Grab(*ctl, w, Mouse(lParam))) SetCapture(w);
            return 0;
        case WM_MOUSEMOVE:
            if (ctl && drag.point >= 0 && (wParam & MK_LBUTTON)) Drag(*ctl, w, Mouse(lParam));
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            // Cleared before the capture is released, because ReleaseCapture sends
            // WM_CAPTURECHANGED back into this procedure. Losing the capture to another window
            // ends the drag the same way.
            drag = {};
            if (msg == WM_LBUTTONUP && GetCapture() == w) ReleaseCapture();
            return 0;
        case WM_NCDESTROY:
            // Forgets the window only if it is still the control's current one. SyncWindow relies
            // on this to see that its old window is gone.
            if (ctl && ctl->window == w) ctl->window = nullptr;
            SetWindowLongPtrW(w, GWLP_USERDATA, 0);
            break;
        default: break;
        }
        return DefWindowProcW(w, msg, wParam, lParam);
    }

    static constexpr int kGrabDistance = 4;

    // The coordinates are signed: during a capture the mouse can be left of or above the window,
    // and 0xFFFF then has to read as -1.
    static POINT Mouse(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

    static POINT ToPixel(const ICurveCtl& ctl, LONG bottom, float x, float y) {
        // Curve values grow upward and pixels downward, so y is taken from the bottom. With bottom
        // 200, zoom.y 100 and no scroll, y = 0.5 lands on pixel 150.
        return POINT{static_cast<LONG>(x * ctl.zoom.x) - ctl.scrollH, bottom - (static_cast<LONG>(y * ctl.zoom.y) - ctl.scrollV)};
    }

    static LONG Bottom(HWND w) {
        RECT rc;
        GetClientRect(w, &rc);
        return rc.bottom;
    }

    // An empty displayMode shows every curve.
    static bool Shown(const ICurveCtl& ctl, int i) { return ctl.displayMode.GetSize() == 0 || ctl.displayMode[i]; }

    // Takes hold of the shown point nearest the mouse, if one is close enough.
    static bool Grab(ICurveCtl& ctl, HWND w, POINT mouse) {
        if (!IsWindowEnabled(w)) return false;
        const LONG bottom = Bottom(w);
        for (int i = 0; i < ctl.GetNumCurves(); ++i) {
            if (!Shown(ctl, i)) continue;
            const ICurve& curve = *ctl.curves[static_cast<size_t>(i)];
            for (int k = 0; k < curve.GetNumPts(); ++k) {
                const CurvePoint cp = curve.GetPoint(0, k);
                const POINT p = ToPixel(ctl, bottom, cp.p.x, cp.p.y);
                // Accepts a square of 4 pixels to each side. The first match in curve and then
                // point order is taken, so where points overlap the lower index wins.
                if (std::abs(p.x - mouse.x) <= kGrabDistance && std::abs(p.y - mouse.y) <= kGrabDistance) {
                    drag = {i, k};
                    return true;
                }
            }
        }
        return false;
    }

    static void Drag(ICurveCtl& ctl, HWND w, POINT mouse) {
        ICurve* curve = ctl.GetControlCurve(drag.curve);
        // The curve or point may have been removed since it was grabbed, so both are checked again
        // on each move.
        if (!curve || drag.point >= curve->GetNumPts()) return;
        CurvePoint cp = curve->GetPoint(0, drag.point);
        // An end point holds its x but can still move up and down unless its y is locked. With
        // zoom.x 200 and no scroll, mouse column 50 gives x = 0.25.
        if (!(cp.flags & (CURVEP_ENDPOINT | CURVEP_LOCKED_X)))
            cp.p.x = static_cast<float>(mouse.x + ctl.scrollH) / ctl.zoom.x;
        if (!(cp.flags & CURVEP_LOCKED_Y))
            cp.p.y = static_cast<float>(Bottom(w) - mouse.y + ctl.scrollV) / ctl.zoom.y;
        curve->SetPoint(0, drag.point, &cp, TRUE, TRUE);
    }

    static void Paint(ICurveCtl& ctl, HWND w) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        RECT rc;
        GetClientRect(w, &rc);
        FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
        const auto toPixel = [&](float x, float y) { return ToPixel(ctl, rc.bottom, x, y); };
        // Each range is a pair with the low end in x and the high end in y.
        const Point2 xr = ctl.xRange, yr = ctl.yRange;

        // Grid: the ranges' edges and quarters.
        HPEN grid = CreatePen(PS_SOLID, 0, RGB(200, 200, 200));
        // The pen found in the context is remembered, since it has to be selected again before the
        // grid pen can be deleted.
        const HGDIOBJ oldPen = SelectObject(dc, grid);
        for (int i = 0; i <= 4; ++i) {
            // Five lines each way: a range of 0 to 1 gives 0, 0.25, 0.5, 0.75 and 1.
            const float x = xr.x + (xr.y - xr.x) * static_cast<float>(i) / 4.0f;
            const float y = yr.x + (yr.y - yr.x) * static_cast<float>(i) / 4.0f;
            const POINT a = toPixel(x, yr.x), b = toPixel(x, yr.y);
            MoveToEx(dc, a.x, a.y, nullptr);
            LineTo(dc, b.x, b.y);
            const POINT c = toPixel(xr.x, y), d = toPixel(xr.y, y);
            MoveToEx(dc, c.x, c.y, nullptr);
            LineTo(dc, d.x, d.y);
        }

        const bool enabled = IsWindowEnabled(w);
        for (int i = 0; i < ctl.GetNumCurves(); ++i) {
            if (!Shown(ctl, i)) continue;
            const ICurve& curve = *ctl.curves[static_cast<size_t>(i)];
            COLORREF color;
            int width, style;
            if (enabled) curve.GetPenProperty(color, width, style);
            else curve.GetDisabledPenProperty(color, width, style);
            HPEN pen = CreatePen(style, width, color);
            SelectObject(dc, pen);
            // One sample per pixel column across the x range.
            const POINT from = toPixel(xr.x, 0.0f), to = toPixel(xr.y, 0.0f);
            std::vector<POINT> line;
            for (LONG px = from.x; px <= to.x; ++px) {
                // Turns the column back into a curve x by its share of the width: with columns 0
                // to 200 and a range of 0 to 1, column 50 gives 0.25. If the range falls into a
                // single column, its low end is used and the division by zero avoided.
                const float x = to.x > from.x ? xr.x + (xr.y - xr.x) * static_cast<float>(px - from.x) / static_cast<float>(to.x - from.x) : xr.x;
                line.push_back(toPixel(x, curve.GetValue(0, x)));
                // The way back through toPixel cuts off fractions and can land a column aside, so
                // the column itself is put in.
                line.back().x = px;
            }
            // A line needs two points; a range one column wide draws only the point boxes.
            if (line.size() > 1) Polyline(dc, line.data(), static_cast<int>(line.size()));
            HBRUSH fill = CreateSolidBrush(color);
            for (int k = 0; k < curve.GetNumPts(); ++k) {
                const CurvePoint cp = curve.GetPoint(0, k);
                const POINT p = toPixel(cp.p.x, cp.p.y);
                // The right and bottom edges of a RECT are not painted, so 3 before and 4 after
                // make a box of 7 pixels centred on the point.
                RECT box = {p.x - 3, p.y - 3, p.x + 4, p.y + 4};
                if (cp.flags & CURVEP_SELECTED) FillRect(dc, &box, fill);
                else FrameRect(dc, &box, fill);
            }
            DeleteObject(fill);
            // A pen must not be deleted while selected, so the grid pen takes its place first.
            SelectObject(dc, grid);
            DeleteObject(pen);
        }
        SelectObject(dc, oldPen);
        DeleteObject(grid);
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
        EndPaint(w, &ps);
    }
};

void ICurveCtl::SyncWindow() {
    const bool wanted = parentWnd && IsWindow(parentWnd) && drawEnabled && active;
    // DestroyWindow delivers WM_NCDESTROY before it returns, which sets window to null. After a
    // change of parent the code therefore runs on and creates a new window under the new one.
    if (window && (!wanted || GetParent(window) != parentWnd)) DestroyWindow(window);
    if (!wanted || window) return;
    RECT rc;
    GetClientRect(parentWnd, &rc);
    // Passes this as the creation parameter, through which the window procedure gets its control.
    // The size is that of the parent's client area at this moment.
    window = CreateWindowExW(0, kCurveWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, rc.right, rc.bottom,
                             parentWnd, nullptr, HostInstance(), this);
}

void ICurveCtl::Redraw() {
    // No erase is asked for, as Paint fills the whole area itself.
    if (window) InvalidateRect(window, nullptr, FALSE);
}

void RegisterCurveWindowClass(HINSTANCE instance) { RegisterHostClass(instance, kCurveWindowClass, CurveWindow::Proc); }
