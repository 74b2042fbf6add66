// The editor's own windows: their classes, and the object behind each window.
#pragma once

#include "host/platform.h"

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

// The object a window was created with (CreateWindowEx's last argument), kept in the window from

// WM_NCCREATE on; NULL before, and after the object let go of the window.
template <class T>
T* WindowObject(HWND w, UINT msg, LPARAM lParam) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrW(w, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  return reinterpret_cast<T*>(GetWindowLongPtrW(w, GWLP_USERDATA));
}

}  // namespace ostrel::editor
