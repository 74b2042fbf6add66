// The module's instance and its string table.
#pragma once

#include "host/platform.h"

namespace ostrel {

// The instance handle under which the module's resources are found; NULL until the library's
// entry code (or a test) sets it.
HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);

// Text of string-table entry `id` in one module-wide buffer of 256 characters, overwritten by
// the next call; NULL when the entry is missing or empty, or the module instance is unset.
const wchar_t* GetString(int id);

}  // namespace ostrel
