// The host's own window classes and the module instance that holds its resources.
#pragma once

#include "host/platform.h"
#include "host/window_object.h"

// The host DLL, whose resources hold the host's own dialogs.
HINSTANCE HostInstance();

// Registers every window class of the host, global to the process so that any module's dialog
// template may name them. Called once, when the host DLL is loaded.
void RegisterHostWindowClasses(HINSTANCE instance);

// Window classes, each registered by its own source.
inline constexpr wchar_t kCustEditClass[] = L"CustEdit";
inline constexpr wchar_t kSpinnerClass[] = L"SpinnerControl";
inline constexpr wchar_t kCustButtonClass[] = L"CustButton";
inline constexpr wchar_t kColorSwatchClass[] = L"ColorSwatch";
inline constexpr wchar_t kCurveWindowClass[] = L"OstrelCurveControl";
inline constexpr wchar_t kRollupPanelClass[] = L"OstrelRollupPanel";
inline constexpr wchar_t kRolloutClass[] = L"OstrelRollout";

// Registers a window class of the host, global to the process, drawn by proc.
void RegisterHostClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc, HCURSOR cursor = nullptr,
                       HBRUSH background = nullptr);

void RegisterCustEditClass(HINSTANCE instance);
void RegisterSpinnerClass(HINSTANCE instance);
void RegisterCustButtonClass(HINSTANCE instance);
void RegisterColorSwatchClass(HINSTANCE instance);
void RegisterCurveWindowClass(HINSTANCE instance);
void RegisterRollupClasses(HINSTANCE instance);
