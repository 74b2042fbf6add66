// The activation context of the module's manifest, which binds the module's windows to version 6
// of the common controls whatever the host process itself asks for.
#pragma once

#ifdef _WIN32

#include "host/platform.h"

namespace ostrel {

// Keeps the module's activation context active for its lifetime; a context that cannot be
// created leaves the process's own context in force.
class ModuleActivationScope {
 public:
  ModuleActivationScope();
  ~ModuleActivationScope();
  ModuleActivationScope(const ModuleActivationScope&) = delete;
  ModuleActivationScope& operator=(const ModuleActivationScope&) = delete;

 private:
  HANDLE context_ = INVALID_HANDLE_VALUE;
  ULONG_PTR cookie_ = 0;
  bool active_ = false;
};

}  // namespace ostrel

#endif  // _WIN32
