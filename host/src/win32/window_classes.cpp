#include "win32/window_classes.h"

void RegisterHostWindowClasses(HINSTANCE instance) {
    RegisterCustEditClass(instance);
    RegisterSpinnerClass(instance);
    RegisterCustButtonClass(instance);
    RegisterColorSwatchClass(instance);
    RegisterCurveWindowClass(instance);
    RegisterRollupClasses(instance);
}

void RegisterHostClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc, HCURSOR cursor, HBRUSH background) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = cursor ? cursor : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}
