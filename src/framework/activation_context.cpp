#ifdef _WIN32

#include "framework/activation_context.h"

#include "framework/module.h"
#include "resource.h"

namespace ostrel {

ModuleActivationScope::ModuleActivationScope() {
  const HINSTANCE module = ModuleInstance();
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  if (!module || length == 0 || length == MAX_PATH) return;
  ACTCTXW request = {};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = path;
  request.hModule = module;
  request.lpResourceName = MAKEINTRESOURCEW(IDR_MODULE_MANIFEST);
  context_ = CreateActCtxW(&request);
  if (context_ != INVALID_HANDLE_VALUE) active_ = ActivateActCtx(context_, &cookie_) != FALSE;
}

ModuleActivationScope::~ModuleActivationScope() {
  if (active_) DeactivateActCtx(0, cookie_);
  if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
}

}  // namespace ostrel

#endif  // _WIN32
