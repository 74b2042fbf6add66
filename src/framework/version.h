// The host version word that the module reports for the release it is built for.
#pragma once

#include "host/platform.h"

namespace ostrel {

// Interface (API) number of each supported host release; 0 for an unsupported one.
constexpr unsigned HostApiNumber(int release) {
  switch (release) {
    case 23000: return 57;
    case 24000: return 60;
    case 25000: return 62;
    case 26000: return 64;
    case 27000: return 66;
    default: return 0;
  }
}

// release × 65536 + API number × 256 + SDK revision (always 0).
constexpr ULONG HostVersionWord(int release) {
  return static_cast<ULONG>(release) * 65536u + HostApiNumber(release) * 256u;
}

inline constexpr ULONG kHostVersionWord = HostVersionWord(OSTREL_HOST_RELEASE);
static_assert(HostApiNumber(OSTREL_HOST_RELEASE) != 0, "unsupported OSTREL_HOST_RELEASE");

}  // namespace ostrel
