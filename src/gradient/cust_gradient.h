// The "CustGradient" window control that edits the gradient map's keys.
#pragma once

namespace ostrel {

// Registers the control's window class; the module does so once per process when it loads.
void RegisterCustGradientClass();

}  // namespace ostrel
