// The module's exported entry points and its load-time set-up; only the shared library has them.
#include "framework/class_list.h"
#include "framework/entry_points.h"
#include "framework/module.h"
#include "framework/version.h"
#include "gradient/cust_gradient.h"
#include "resource.h"

#ifdef _WIN32
#include "framework/activation_context.h"
#else
#include <dlfcn.h>
#endif

// Exported by name (and, on Windows, with fixed ordinals) through res/OstrelNoise.def and
// res/OstrelNoise.map; nothing else of the module is visible.
extern "C" {

const MCHAR* LibDescription() { return ostrel::GetString(IDS_LIB_DESCRIPTION); }

int LibNumberClasses() { return ostrel::kNumClasses; }

ClassDesc* LibClassDesc(int i) { return ostrel::ClassDescAt(i); }

ULONG LibVersion() { return ostrel::kHostVersionWord; }

int LibInitialize() { return TRUE; }

int LibShutdown() { return TRUE; }

}  // extern "C"

#ifdef _WIN32

// Runs under the loader lock: only the steps that must precede the host's first request.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  static int initialised = 0;
  if (reason == DLL_PROCESS_ATTACH) {
    ostrel::SetModuleInstance(instance);
    DisableThreadLibraryCalls(instance);
    if (!initialised) {
      initialised = 1;
      {
        ostrel::ModuleActivationScope scope;
        InitCommonControls();
      }
      ostrel::RegisterCustGradientClass();
    }
  }
  return TRUE;
}

#else

namespace {

// Linux has no entry function: the module's instance is its load address, as on Windows.
__attribute__((constructor)) void SetInstanceOnLoad() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&SetInstanceOnLoad), &info) != 0 && info.dli_fbase)
    ostrel::SetModuleInstance(static_cast<HINSTANCE>(info.dli_fbase));
}

}  // namespace

#endif
