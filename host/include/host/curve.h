// The host's curve control: a reference target holding curves that plug-ins let the user draw
// and then read as functions y(x).
//
// Host choices:
// - A new control has no curves, x and y ranges 0 to 1, no title, flags 0 and is inactive;
//   every curve it adds is a straight line of two points from (xmin, ymin) to (xmax, ymax) with a
//   black pen and a grey disabled pen, announced to the resource maker's NewCurveCreatedCallback.
// - SetNumPts rebuilds the curve as that many points spread evenly along that line, with zero
//   handles, like a fresh curve.
// - Points do not change over time: the time of GetPoint, SetPoint and GetValue is accepted and
//   the validity interval is left as it is.
// - SetPoint with the range check keeps the point's x between its neighbours (the ends inside
//   the x range), its y inside the y range and each handle on its own side of the point, not
//   reaching past the neighbouring point.
// - GetValue is exact whether or not a lookup table is asked for.
// - Every change of a curve's shape notifies the control's dependents (SetPoint only when asked).
// - The resource maker is not referenced (it owns the control); a clone starts without one.
// - The control draws in a window of its own that fills its custom parent window while drawing
//   is enabled and the control is active (Windows only; none on Linux). Its view maps x to
//   x * zoom.h - scroll.h pixels from the left and y to y * zoom.v - scroll.v pixels up from the
//   bottom; each curve that the display mode shows is drawn with its pen (its disabled pen while
//   the window is disabled), its points as small squares. Dragging a point with the left button
//   moves it (SetPoint with range check and notification); end points keep their x.
#pragma once

#include "host/containers.h"
#include "host/geometry.h"
#include "host/ids.h"
#include "host/platform.h"
#include "host/reference.h"
#include "host/time.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr SClass_ID CURVE_CONTROL_SCLASS_ID = 0x100;
inline const Class_ID CURVE_CONTROL_CLASS_ID(0x14585773, 0x483a7dcf);

// CurvePoint::flags.
inline constexpr int CURVEP_BEZIER = 0x1;     // handles kept in line
inline constexpr int CURVEP_CORNER = 0x2;     // handles move independently
inline constexpr int CURVEP_LOCKED_Y = 0x4;
inline constexpr int CURVEP_LOCKED_X = 0x8;
inline constexpr int CURVEP_SELECTED = 0x10;
inline constexpr int CURVEP_ENDPOINT = 0x20;  // first or last point of the curve

// A point of a curve: its position and its in and out handles relative to it.
struct CurvePoint {
    Point2 p;
    Point2 in;
    Point2 out;
    int flags = 0;

    bool operator==(const CurvePoint&) const = default;
};

class ICurveCtl;

class ICurve {
public:
    explicit ICurve(ICurveCtl& owner);

    void SetPenProperty(COLORREF color, int width = 0, int style = 0);
    void GetPenProperty(COLORREF& color, int& width, int& style) const;
    void SetDisabledPenProperty(COLORREF color, int width = 0, int style = 0);
    void GetDisabledPenProperty(COLORREF& color, int& width, int& style) const;

    int GetNumPts() const { return static_cast<int>(points.size()); }
    void SetNumPts(int count);
    // An index outside the curve reads as a zero point and writes nothing.
    CurvePoint GetPoint(TimeValue t, int index, Interval* valid = nullptr) const;
    void SetPoint(TimeValue t, int index, const CurvePoint* point, BOOL checkRange = TRUE,
                  BOOL notify = TRUE);

    // y at x: cubic Bezier between neighbouring points, a straight line where both handles of a
    // segment are zero, and beyond the end points the line along the end's tangent. Nothing is
    // clamped but to the float range, so a finite x gets a finite y however far the points and
    // handles lie. A curve without points answers 0.
    float GetValue(TimeValue t, float x, const Interval& valid = FOREVER,
                   BOOL useLookupTable = FALSE) const;

private:
    friend class ICurveCtl;

    struct Pen {
        COLORREF color;
        int width;
        int style;
    };

    ICurveCtl& owner;
    std::vector<CurvePoint> points;
    Pen pen;
    Pen disabledPen;
};

class ICurveCtl : public ReferenceTarget {
public:
    ICurveCtl();
    ~ICurveCtl() override;

    Class_ID ClassID() override { return CURVE_CONTROL_CLASS_ID; }
    SClass_ID SuperClassID() override { return CURVE_CONTROL_SCLASS_ID; }
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget,
                               PartID& partID, RefMessage message, BOOL propagate) override;
    RefTargetHandle Clone(RemapDir& remap) override;

    void SetTitle(const MCHAR* title) { this->title = title ? title : L""; }
    const MCHAR* GetTitle() const { return title.c_str(); }
    void SetCCFlags(DWORD flags) { ccFlags = flags; }
    DWORD GetCCFlags() const { return ccFlags; }

    // With rescaleKeys the points (and their handles) keep their places relative to the range.
    void SetXRange(float min, float max, BOOL rescaleKeys = TRUE);
    void SetYRange(float min, float max);
    Point2 GetXRange() const { return xRange; }
    Point2 GetYRange() const { return yRange; }

    void SetNumCurves(int count, BOOL doUndo = FALSE);
    int GetNumCurves() const { return static_cast<int>(curves.size()); }
    // NULL for a curve the control does not have.
    ICurve* GetControlCurve(int index);

    // The object asked (through its resource-maker interface) to shape new and reset curves.
    void RegisterResourceMaker(ReferenceMaker* maker) { resourceMaker = maker; }
    ReferenceMaker* GetResourceMaker() const { return resourceMaker; }
    // Puts the curve back to a straight line of two points, then lets the resource maker shape it.
    void ResetCurve(int index);

    void SetCustomParentWnd(HWND parent);
    HWND GetCustomParentWnd() const { return parentWnd; }
    // The control's own window, NULL while it draws in none.
    HWND GetHWND() const { return window; }
    void SetDisplayMode(const BitArray& mode);
    const BitArray& GetDisplayMode() const { return displayMode; }
    void EnableDraw(BOOL on);
    BOOL IsDrawEnabled() const { return drawEnabled; }
    void SetActive(BOOL on);
    BOOL IsActive() const { return active; }
    void SetZoomValues(float h, float v);
    Point2 GetZoomValues() const { return zoom; }
    void SetScrollValues(int h, int v);
    void GetScrollValues(int& h, int& v) const { h = scrollH; v = scrollV; }
    // Repaints the window, if there is one.
    void Redraw();

private:
    friend class ICurve;
    friend struct CurveWindow;

    void CurveChanged();
    // Makes, moves or ends the control's window as parent, drawing and activity ask.
    void SyncWindow();
    class ResourceMakerCallback* Callbacks() const;

    std::wstring title;
    DWORD ccFlags = 0;
    Point2 xRange{0.0f, 1.0f};
    Point2 yRange{0.0f, 1.0f};
    std::vector<std::unique_ptr<ICurve>> curves;
    ReferenceMaker* resourceMaker = nullptr;
    HWND parentWnd = nullptr;
    HWND window = nullptr;
    BitArray displayMode;
    BOOL drawEnabled = FALSE;
    BOOL active = FALSE;
    Point2 zoom{1.0f, 1.0f};
    int scrollH = 0;
    int scrollV = 0;
};
