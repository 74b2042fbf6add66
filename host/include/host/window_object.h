// Windows only: the object behind a window, for window procedures of the host and its programs.
#pragma once

#include "host/platform.h"

// The object a window was created with (CreateWindowEx's last argument), kept in the window from
// WM_NCCREATE on; NULL before, and after the object has let go of the window.
template <class T>
T* CreationObject(HWND w, UINT msg, LPARAM lParam) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(w, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    return reinterpret_cast<T*>(GetWindowLongPtrW(w, GWLP_USERDATA));
}
