// The six functions through which a host discovers the module, and their pointer types for a
// host that looks them up by name.
#pragma once

#include "host/platform.h"

class ClassDesc;

extern "C" {
const MCHAR* LibDescription();
int LibNumberClasses();
ClassDesc* LibClassDesc(int i);
ULONG LibVersion();
int LibInitialize();
int LibShutdown();
}

namespace ostrel {

using LibDescriptionProc = decltype(&LibDescription);
using LibNumberClassesProc = decltype(&LibNumberClasses);
using LibClassDescProc = decltype(&LibClassDesc);
using LibVersionProc = decltype(&LibVersion);
using LibInitializeProc = decltype(&LibInitialize);
using LibShutdownProc = decltype(&LibShutdown);

}  // namespace ostrel
