// The editor's own window classes.
#pragma once

#include "host/platform.h"
#include "host/window_object.h"

namespace ostrel::editor {

// Registers a window class of the program; registering it again changes nothing.
inline void RegisterWindowClass(const wchar_t* name, WNDPROC proc, HBRUSH background = nullptr) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

}  // namespace ostrel::editor
