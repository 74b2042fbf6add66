/*
 * Gives a curve control one two-point curve rising from 0 to 1, and restores that shape when the
 * control reports a new or reset curve. Set-up writes the points at time 0, while the callbacks
 * write them at the host's current time. Attaching turns drawing and activity on for a parent
 * window; detaching turns both off again and leaves the parent and the registered maker as they
 * were.
 */
#include "framework/curve_helpers.h"

#include "host/core.h"

namespace ostrel {

namespace {

constexpr DWORD kCurveFlags = 0x3fe8f;
const COLORREF kPen = RGB(0, 0, 0);
const COLORREF kDisabledPen = RGB(128, 128, 128);

// Reads the whole point and writes it back, so that only y changes. The index must name an
// existing point.
void SetPointY(ICurve* curve, TimeValue t, int index, float y) {
    CurvePoint p = curve->GetPoint(t, index);
    p.p.y = y;
    curve->SetPoint(t, index, &p, TRUE, TRUE);
}

// Ends at y 0 and 1 with the module's pens; x positions and handles stay as the control made them.
void ShapeCurve(ICurve* curve, TimeValue t) {
    SetPointY(curve, t, 0, 0.0f);
    curve->SetPenProperty(kPen, 0, 0);
    curve->SetDisabledPenProperty(kDisabledPen, 0, 0);
    SetPointY(curve, t, 1, 1.0f);
}

}  // namespace

void InitCurveControl(ICurveCtl* ctl) {
    ctl->SetTitle(L"Function value curve");
    ctl->SetCCFlags(kCurveFlags);
    ctl->SetXRange(0.0f, 1.0f, TRUE);
    ctl->SetYRange(0.0f, 1.0f);
    ctl->SetNumCurves(1, TRUE);
    ICurve* curve = ctl->GetControlCurve(0);
    curve->SetNumPts(2);
    curve->SetPenProperty(kPen, 0, 0);
    curve->SetDisabledPenProperty(kDisabledPen, 0, 0);
    SetPointY(curve, 0, 0, 0.0f);
    SetPointY(curve, 0, 1, 1.0f);
}

void AttachCurveControl(ICurveCtl* ctl, HWND parent, ReferenceMaker* owner) {
    ctl->SetCustomParentWnd(parent);
    ctl->RegisterResourceMaker(owner);
    // One bit per curve: bit 0 shows curve 0, the only one InitCurveControl makes.
    BitArray shown(1);
    shown.Set(0);
    ctl->SetDisplayMode(shown);
    ctl->EnableDraw(TRUE);
    ctl->SetActive(TRUE);
    ctl->SetZoomValues(256.0f, 128.0f);
    ctl->SetScrollValues(-16, -45);
    ctl->Redraw();
}

void DetachCurveControl(ICurveCtl* ctl) {
    ctl->SetActive(FALSE);
    ctl->EnableDraw(FALSE);
}

BOOL CurveCallbacks::SetCustomImageList(HIMAGELIST&, ICurveCtl*) { return TRUE; }

BOOL CurveCallbacks::GetToolTip(int, MSTR&, ICurveCtl*) { return TRUE; }

void CurveCallbacks::ResetCallback(int curvenum, ICurveCtl* ctl) {
    ICurve* curve = ctl->GetControlCurve(curvenum);
    if (!curve) return;
    // Must precede the shaping, which writes points 0 and 1 only: of five points, 2 to 4 would
    // otherwise survive the reset.
    curve->SetNumPts(2);
    NewCurveCreatedCallback(curvenum, ctl);
}

void CurveCallbacks::NewCurveCreatedCallback(int curvenum, ICurveCtl* ctl) {
    if (ICurve* curve = ctl->GetControlCurve(curvenum))
        ShapeCurve(curve, GetCOREInterface()->GetTime());
}

}  // namespace ostrel
