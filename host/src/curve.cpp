/*
 * Evaluates and edits curves made of points joined by cubic Bezier segments, and runs the control
 * that owns them. A curve stores its points, with handles as offsets from their point, and reads
 * the x and y ranges from its owner. A lookup finds the segment around x, solves it for y, and
 * beyond the ends continues along the end tangents. It scans the points in stored order, so they
 * must stay sorted by x. Point edits that announce themselves go through the owner's CurveChanged,
 * which redraws and tells the dependents.
 */
#include "host/curve.h"

#include "host/core.h"
#include "host/texmap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Curves are worked out in double, where no product or difference of float coordinates
// overflows, and answered within the float range: a finite x always gets a finite y.
float Saturated(double y) { return static_cast<float>(std::clamp(y, -double{FLT_MAX}, double{FLT_MAX})); }

// y over x on the segment from a to b: the Bezier polygon a, a + out, b + in, b, solved for the
// parameter whose x is the one asked. Bisection keeps the search inside the bracket whatever the
// handles do; Newton steps make it fast where x(s) is smooth.
double SegmentValue(const CurvePoint& a, const CurvePoint& b, double x) {
    const Point2 zero(0.0f, 0.0f);
    const double x0 = a.p.x, x3 = b.p.x, y0 = a.p.y, y3 = b.p.y;
    // Without handles the segment is a straight line: from (0, 0) to (10, 5), x = 4 gives 0 + 4 *
    // 5 / 10 = 2. A vertical segment answers with the y of its end, which avoids dividing by zero.
    if (a.out == zero && b.in == zero) {
        const double dx = x3 - x0;
        return dx == 0.0 ? y3 : y0 + (x - x0) * (y3 - y0) / dx;
    }
    const double x1 = x0 + a.out.x, x2 = x3 + b.in.x;
    const double y1 = y0 + a.out.y, y2 = y3 + b.in.y;
    auto bezier = [](double s, double c0, double c1, double c2, double c3) {
        const double r = 1.0 - s;
        return r * r * r * c0 + 3.0 * r * r * s * c1 + 3.0 * r * s * s * c2 + s * s * s * c3;
    };
    auto slope = [](double s, double c0, double c1, double c2, double c3) {
        const double r = 1.0 - s;
        return 3.0 * (r * r * (c1 - c0) + 2.0 * r * s * (c2 - c1) + s * s * (c3 - c2));
    };
    double lo = 0.0, hi = 1.0;
    // The first guess is the fraction of the width covered by x; a segment without width starts in
    // the middle.
    double s = x3 > x0 ? std::clamp((x - x0) / (x3 - x0), 0.0, 1.0) : 0.5;
    // GetValue passes an x between the two ends, so the root starts out between lo and hi. The
    // count ends the search where float coordinates are too large for the tolerance to be met.
    for (int i = 0; i < 64; ++i) {
        const double f = bezier(s, x0, x1, x2, x3) - x;
        if (std::fabs(f) <= 1e-9) break;
        (f < 0.0 ? lo : hi) = s;
        const double d = slope(s, x0, x1, x2, x3);
        // A zero slope yields lo, which the strict test below refuses, so the step falls back to
        // halving the bracket.
        const double next = d != 0.0 ? s - f / d : lo;
        s = next > lo && next < hi ? next : 0.5 * (lo + hi);
    }
    return bezier(s, y0, y1, y2, y3);
}

// Slope of a direction, flat where it has no extent in x.
double Slope(double dx, double dy) { return dx > 0.0 ? dy / dx : 0.0; }

// Tangent at the start of the segment a to b: the first Bezier control point apart from a.
double StartSlope(const CurvePoint& a, const CurvePoint& b) {
    const Point2 zero(0.0f, 0.0f);
    if (a.out != zero) return Slope(a.out.x, a.out.y);
    // With no handle at a, its control point coincides with a, so the direction is taken to b's
    // control point, and failing that to b itself.
    const double inX = double{b.p.x} + b.in.x - a.p.x, inY = double{b.p.y} + b.in.y - a.p.y;
    if (inX != 0.0 || inY != 0.0) return Slope(inX, inY);
    return Slope(double{b.p.x} - a.p.x, double{b.p.y} - a.p.y);
}

// Tangent at the end of the segment a to b, likewise from b's side.
double EndSlope(const CurvePoint& a, const CurvePoint& b) {
    const Point2 zero(0.0f, 0.0f);
    // The in handle points back from b, so it is negated to run with x: (-2, -1) gives a slope of
    // 0.5.
    if (b.in != zero) return Slope(-double{b.in.x}, -double{b.in.y});
    const double outX = double{b.p.x} - a.p.x - a.out.x, outY = double{b.p.y} - a.p.y - a.out.y;
    if (outX != 0.0 || outY != 0.0) return Slope(outX, outY);
    return Slope(double{b.p.x} - a.p.x, double{b.p.y} - a.p.y);
}

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// The module asks the host for its curve controls by these ids.
[[maybe_unused]] const bool registered = [] {
    // Runs during static initialization; the bool exists to give that call a place.
    RegisterClassFactory(CURVE_CONTROL_SCLASS_ID, CURVE_CONTROL_CLASS_ID,
                         [] { return static_cast<ReferenceTarget*>(new ICurveCtl); });
    return true;
}();

}  // namespace

// The owner must already have its ranges, because SetNumPts reads them and calls back into the
// owner.
ICurve::ICurve(ICurveCtl& owner_)
    : owner(owner_), pen{kBlack, 0, 0}, disabledPen{kGrey, 0, 0} {
    SetNumPts(2);
}

void ICurve::SetPenProperty(COLORREF color, int width, int style) { pen = {color, width, style}; }

void ICurve::GetPenProperty(COLORREF& color, int& width, int& style) const {
    color = pen.color;
    width = pen.width;
    style = pen.style;
}

void ICurve::SetDisabledPenProperty(COLORREF color, int width, int style) {
    disabledPen = {color, width, style};
}

void ICurve::GetDisabledPenProperty(COLORREF& color, int& width, int& style) const {
    color = disabledPen.color;
    width = disabledPen.width;
    style = disabledPen.style;
}

// Discards the present points and spreads new ones along the diagonal of the owner's ranges. Three
// points over 0 to 1 in both axes land at 0, 0.5 and 1; a count of zero or less leaves the curve
// empty.
void ICurve::SetNumPts(int count) {
    const Point2 from(owner.xRange.x, owner.yRange.x);
    const Point2 to(owner.xRange.y, owner.yRange.y);
    points.assign(static_cast<size_t>(std::max(count, 0)), CurvePoint{});
    for (int i = 0; i < count; ++i) {
        // A lone point has no span to divide by, so it sits at the low corner.
        const float f = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        CurvePoint& cp = points[static_cast<size_t>(i)];
        cp.p = from + (to - from) * f;
        cp.flags = CURVEP_CORNER | (i == 0 || i == count - 1 ? CURVEP_ENDPOINT : 0);
    }
    owner.CurveChanged();
}

CurvePoint ICurve::GetPoint(TimeValue, int index, Interval*) const {
    if (index < 0 || index >= GetNumPts()) return CurvePoint{};
    return points[static_cast<size_t>(index)];
}

void ICurve::SetPoint(TimeValue, int index, const CurvePoint* point, BOOL checkRange,
                      BOOL notify) {
    if (!point || index < 0 || index >= GetNumPts()) return;
    // The limits are applied to a copy, leaving the caller's point as it was.
    CurvePoint cp = *point;
    if (checkRange) {
        // The neighbours, or the range at either end, bound x so that the points stay in the order
        // GetValue relies on. Between neighbours at 0.2 and 0.6, an x of 0.7 becomes 0.6.
        const bool first = index == 0, last = index == GetNumPts() - 1;
        const float left = first ? owner.xRange.x : points[static_cast<size_t>(index - 1)].p.x;
        const float right = last ? owner.xRange.y : points[static_cast<size_t>(index + 1)].p.x;
        // std::clamp needs its low bound not above its high one, hence the max.
        cp.p.x = std::clamp(cp.p.x, left, std::max(left, right));
        cp.p.y = std::clamp(cp.p.y, owner.yRange.x, std::max(owner.yRange.x, owner.yRange.y));
        // Handles may not reach past the neighbouring point: at 0.5 with a left neighbour at 0.2,
        // an in.x of -0.5 becomes -0.3. This keeps x from running backwards along the segment.
        cp.in.x = std::clamp(cp.in.x, std::min(left - cp.p.x, 0.0f), 0.0f);
        cp.out.x = std::clamp(cp.out.x, 0.0f, std::max(right - cp.p.x, 0.0f));
    }
    points[static_cast<size_t>(index)] = cp;
    if (notify) owner.CurveChanged();
}

float ICurve::GetValue(TimeValue, float x, const Interval&, BOOL) const {
    if (points.empty()) return 0.0f;
    const CurvePoint& first = points.front();
    if (points.size() == 1) return first.p.y;
    if (x < first.p.x) return Saturated(first.p.y + (double{x} - first.p.x) * StartSlope(first, points[1]));
    // Where two segments meet, the earlier one answers for the shared x.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (x <= points[i + 1].p.x) return Saturated(SegmentValue(points[i], points[i + 1], x));
    const CurvePoint& last = points.back();
    return Saturated(last.p.y + (double{x} - last.p.x) * EndSlope(points[points.size() - 2], last));
}

ICurveCtl::ICurveCtl() = default;

ICurveCtl::~ICurveCtl() {
    // Cleared before the sync, which takes no argument and has to find the new state in the
    // fields.
    drawEnabled = FALSE;
    SyncWindow();
}

void ICurveCtl::SetCustomParentWnd(HWND parent) {
    parentWnd = parent;
    SyncWindow();
}

void ICurveCtl::EnableDraw(BOOL on) {
    drawEnabled = on;
    SyncWindow();
}

void ICurveCtl::SetActive(BOOL on) {
    active = on;
    SyncWindow();
}

void ICurveCtl::SetDisplayMode(const BitArray& mode) {
    displayMode = mode;
    Redraw();
}

void ICurveCtl::SetZoomValues(float h, float v) {
    zoom = Point2(h, v);
    Redraw();
}

void ICurveCtl::SetScrollValues(int h, int v) {
    scrollH = h;
    scrollV = v;
    Redraw();
}

#ifndef _WIN32
// No windows to draw in.
void ICurveCtl::SyncWindow() {}
void ICurveCtl::Redraw() {}
#endif

RefResult ICurveCtl::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage,
                                      BOOL) {
    return REF_SUCCEED;
}

RefTargetHandle ICurveCtl::Clone(RemapDir& remap) {
    auto* copy = new ICurveCtl;
    copy->title = title;
    copy->ccFlags = ccFlags;
    copy->xRange = xRange;
    copy->yRange = yRange;
    for (const auto& curve : curves) {
        // The new curve is bound to the copy, so its ranges and notifications are the copy's own.
        // Its default points are then overwritten.
        auto c = std::make_unique<ICurve>(*copy);
        c->points = curve->points;
        c->pen = curve->pen;
        c->disabledPen = curve->disabledPen;
        copy->curves.push_back(std::move(c));
    }
    copy->displayMode = displayMode;
    copy->zoom = zoom;
    copy->scrollH = scrollH;
    copy->scrollV = scrollV;
    BaseClone(this, copy, remap);
    return copy;
}

void ICurveCtl::SetXRange(float min, float max, BOOL rescaleKeys) {
    const float oldSpan = xRange.y - xRange.x;
    // An old range without width gives no scale, so the points stay where they are.
    if (rescaleKeys && oldSpan != 0.0f) {
        const float scale = (max - min) / oldSpan;
        for (auto& curve : curves) {
            for (CurvePoint& cp : curve->points) {
                // Uses the old range, which is why xRange is replaced after the loop. Going from
                // 0..100 to 0..1, a point at 50 moves to 0.5 and a handle of 10 shrinks to 0.1.
                cp.p.x = min + (cp.p.x - xRange.x) * scale;
                cp.in.x *= scale;
                cp.out.x *= scale;
            }
        }
    }
    xRange = Point2(min, max);
    if (rescaleKeys) CurveChanged();
}

// Existing points are not moved; the new range counts for later SetNumPts calls and range-checked
// SetPoint calls.
void ICurveCtl::SetYRange(float min, float max) { yRange = Point2(min, max); }

void ICurveCtl::SetNumCurves(int count, BOOL) {
    const int had = GetNumCurves();
    count = std::max(count, 0);
    // Curves are dropped from the end, and pointers handed out for them by GetControlCurve become
    // invalid.
    if (count < had) curves.resize(static_cast<size_t>(count));
    for (int i = had; i < count; ++i) curves.push_back(std::make_unique<ICurve>(*this));
    // Callbacks wait until the new curves all exist, so a callback for the first can already reach
    // the last.
    if (ResourceMakerCallback* cb = Callbacks())
        for (int i = had; i < count; ++i) cb->NewCurveCreatedCallback(i, this);
    if (count != had) CurveChanged();
}

ICurve* ICurveCtl::GetControlCurve(int index) {
    if (index < 0 || index >= GetNumCurves()) return nullptr;
    return curves[static_cast<size_t>(index)].get();
}

void ICurveCtl::ResetCurve(int index) {
    ICurve* curve = GetControlCurve(index);
    if (!curve) return;
    curve->SetNumPts(2);
    // Called after the default points are in place, so the callback sees the reset curve and its
    // changes to it remain.
    if (ResourceMakerCallback* cb = Callbacks()) cb->ResetCallback(index, this);
}

void ICurveCtl::CurveChanged() {
    Redraw();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

ResourceMakerCallback* ICurveCtl::Callbacks() const {
    if (!resourceMaker) return nullptr;
    return static_cast<ResourceMakerCallback*>(resourceMaker->GetInterface(I_RESMAKER_INTERFACE));
}
