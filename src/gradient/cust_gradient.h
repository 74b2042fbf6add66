// The "CustGradient" window control that shows and edits the gradient map's keys, and IGradient,
// the custom-control object that binds one such window to the ramp it shows.
#pragma once

#include "host/core.h"

namespace ostrel {

class GradientRamp;

// Registers the control's window class; the module does so once per process when it loads.
void RegisterCustGradientClass();

#ifdef _WIN32
LRESULT CALLBACK CustGradientWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
#endif

// The window finds its ramp only through this object, which it holds as its user data
// (GWLP_USERDATA) from the object's construction to its destruction; without one it leaves every
// message to the system. The ramp belongs to its map, which outlives the object; a rollout creates
// the object when its dialog opens, moves it to another map's ramp with SetRamp and deletes it
// when the dialog closes.
class IGradient : public ICustomControl {
public:
    // Attaches ramp (which may be NULL) to the control window and becomes the window's user data.
    IGradient(HWND control, GradientRamp* ramp);
    // Clears the window's user data first, so that no later message reaches this object, then
    // detaches the ramp and destroys the window.
    ~IGradient() override;
    IGradient(const IGradient&) = delete;
    IGradient& operator=(const IGradient&) = delete;

    // Shows another ramp, or none, in the same window: the ramp shown so far is detached, the new
    // one attached and repainted.
    void SetRamp(GradientRamp* shown);

    HWND GetHwnd() override { return hwnd; }
    // The control is always enabled and has no tooltip and no commands.
    void Enable(BOOL) override {}
    void Disable() override {}
    BOOL IsEnabled() override { return TRUE; }
    void SetTooltip(bool, const MCHAR*) override {}
    INT_PTR Execute(int, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return 0; }
    void UpdateEnableState() override {}

    HWND hwnd;
    GradientRamp* ramp;
};

}  // namespace ostrel
