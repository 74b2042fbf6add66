// The host DLL's entry: the host's window classes exist before any program or module code runs.
#include "win32/window_classes.h"

namespace {

HINSTANCE hostInstance = nullptr;

}  // namespace

HINSTANCE HostInstance() { return hostInstance; }

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        hostInstance = instance;
        DisableThreadLibraryCalls(instance);
        RegisterHostWindowClasses(instance);
    }
    return TRUE;
}
