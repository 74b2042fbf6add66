/*
 * Connects the gradient map's main rollout with the key selected on its ramp. InitDialog creates
 * the ramp control, Message passes spinner, edit and swatch values on to the map, and SetThing
 * moves the control from one map to another. The procedure owns the control and deletes it on
 * WM_DESTROY; the map holds a second, borrowed pointer, which has to be cleared before the control
 * goes or the dialog turns to another map.
 */
#include "gradient/gradient_rollouts.h"

#include "gradient/cust_gradient.h"
#include "gradient/gradient_map.h"

namespace ostrel {

namespace {

namespace p = gradient_main;

constexpr int kRampControl = 1079;
constexpr int kKeyNumberEdit = 1092, kKeyNumberSpinner = 1093;
constexpr int kKeyPositionEdit = 1094, kKeyPositionSpinner = 1095;
constexpr int kKeyColorSwatch = 1091;

// List positions are the GradientType, GradientInterpolation, GradientUVW, NormalType,
// NormalFunction and RangeLoop values.
constexpr int kTypes[] = {
    IDS_GRADTYPE_UVW_XYZ, IDS_GRADTYPE_NORMAL,         IDS_GRADTYPE_DISTANCE,       IDS_GRADTYPE_LIGHTING,     IDS_GRADTYPE_MAP,
    IDS_GRADTYPE_RANDOM,  IDS_GRADTYPE_PARTICLE_AGE, IDS_GRADTYPE_PARTICLE_SPEED, IDS_GRADTYPE_PARTICLE_SIZE,
};
// Positions count from zero, so the third line, IDS_INTERP_SOLID_NEAREST, stands for the value 2.
// A line inserted before the end would shift the meaning of those behind it.
constexpr int kInterpolations[] = {IDS_INTERP_LINEAR, IDS_INTERP_SMOOTH, IDS_INTERP_SOLID_NEAREST, IDS_INTERP_SOLID_LEFT,
                                   IDS_INTERP_SOLID_RIGHT};
constexpr int kShapes[] = {
    IDS_GRADUVW_LINEAR, IDS_GRADUVW_RADIAL, IDS_GRADUVW_RECTANGLE, IDS_GRADUVW_DIAGONAL,  IDS_GRADUVW_PONG,
    IDS_GRADUVW_SPIRAL, IDS_GRADUVW_SWEEP,  IDS_GRADUVW_TARTAN,    IDS_GRADUVW_SPHERICAL, IDS_GRADUVW_BOX,
};
constexpr int kAxes[] = {
    IDS_NORMALTYPE_VIEW,     IDS_NORMALTYPE_LOCAL_X,  IDS_NORMALTYPE_LOCAL_Y,  IDS_NORMALTYPE_LOCAL_Z,
    IDS_NORMALTYPE_WORLD_X,  IDS_NORMALTYPE_WORLD_Y,  IDS_NORMALTYPE_WORLD_Z,  IDS_NORMALTYPE_CAMERA_X,
    IDS_NORMALTYPE_CAMERA_Y, IDS_NORMALTYPE_CAMERA_Z, IDS_NORMALTYPE_TO_OBJECT, IDS_NORMALTYPE_OBJECT_Z,
};
constexpr int kFalloffs[] = {IDS_NORMALFUNC_PERPENDICULAR_PARALLEL, IDS_NORMALFUNC_TOWARDS_AWAY, IDS_NORMALFUNC_FRESNEL};
constexpr int kRangeLoops[] = {IDS_TILING_STRETCH, IDS_TILING_TILE, IDS_TILING_MIRROR, IDS_TILING_NONE};

// Filled and selected in this order.
constexpr RolloutList kLists[] = {
    {1083, p::type, kTypes},          {1080, p::interpolation, kInterpolations}, {1084, p::gradientUVW, kShapes},
    {1081, p::normalType, kAxes},     {1082, p::normalFunction, kFalloffs},      {1200, p::rangeLoop, kRangeLoops},
};

}  // namespace

OstrelGradientDlgProc::OstrelGradientDlgProc(OstrelGradient* owner) : MainRolloutProc(owner, {kLists, {}, {}}) {}

void OstrelGradientDlgProc::InitDialog(TimeValue, IParamMap2*, HWND hWnd) {
    // Without a map there is no ramp to show, so gradientCtl stays null; the later uses of it
    // allow for that.
    if (!map) return;
    // Should the allocation fail, the control stays inert: its window finds no ramp.
    gradientCtl = new (std::nothrow) IGradient(DialogItem(hWnd, kRampControl), map->ramp.get());
    map->gradientCtl = gradientCtl;
}

INT_PTR OstrelGradientDlgProc::Message(TimeValue, IParamMap2*, HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    auto* control = reinterpret_cast<HWND>(lParam);
    switch (msg) {
    case WM_DESTROY:
        // Its window goes with it; the map keeps no pointer to it.
        if (map && map->gradientCtl == gradientCtl) map->gradientCtl = nullptr;
        // Deleting null does nothing, so this also serves a dialog whose InitDialog made no
        // control. Clearing the member afterwards keeps SetThing from handing a dead pointer to
        // the next map.
        delete gradientCtl;
        gradientCtl = nullptr;
        return TRUE;
    case CC_SPINNER_CHANGE:
        // Changes from the rollout's other spinners are answered TRUE as well, but leave the keys
        // alone.
        if (!map || (id != kKeyNumberSpinner && id != kKeyPositionSpinner)) return TRUE;
        if (ISpinnerControl* spin = GetISpinner(control)) {
            if (id == kKeyNumberSpinner) map->SelectKeyNumber(spin->GetIVal());
            else map->SetSelectedKeyPosition(spin->GetFVal());
            ReleaseISpinner(spin);
        }
        return TRUE;
    case WM_CUSTEDIT_ENTER:
        if (!map || (id != kKeyNumberEdit && id != kKeyPositionEdit)) return TRUE;
        if (ICustEdit* edit = GetICustEdit(control)) {
            // The linked spinner has taken the text by now: the edit shows a number it accepted.
            if (id == kKeyNumberEdit) map->SelectKeyNumber(edit->GetInt());
            else map->SetSelectedKeyPosition(edit->GetFloat());
            ReleaseICustEdit(edit);
        }
        return TRUE;
    case CC_COLOR_CHANGE:
        if (!map || id != kKeyColorSwatch) return TRUE;
        if (IColorSwatch* swatch = GetIColorSwatch(control)) {
            // A key's colour has no alpha: the conversion to Color drops the swatch's.
            map->SetSelectedKeyColor(Color(swatch->GetAColor()));
            ReleaseIColorSwatch(swatch);
        }
        return TRUE;
    default: return FALSE;
    }
}

void OstrelGradientDlgProc::SetThing(ReferenceTarget* m) {
    // Until the base call at the end, map still names the map being left, so its pointers can be
    // cleared here. If m is the same map, its control pointer is set again below.
    if (map) {
        map->gradientCtl = nullptr;
        if (map->ramp) map->ramp->SetHwnd(nullptr);
    }
    auto* next = static_cast<OstrelGradient*>(m);
    // The control exists only while the dialog does; it shows the new map's ramp at once.
    if (next) next->gradientCtl = gradientCtl;
    // With a null m the control stays alive but is left without a ramp.
    if (gradientCtl) gradientCtl->SetRamp(next ? next->ramp.get() : nullptr);
    MainRolloutProc::SetThing(m);
}

}  // namespace ostrel
