// The version word each host release expects of its plug-ins, as the host's release notes give
// it; kept apart from the module's own table so that the tests check it.
#pragma once

#include <array>
#include <cstdint>

namespace ostrel::test {

struct ReleaseWord {
  int release;
  std::uint32_t word;
};

inline constexpr std::array<ReleaseWord, 5> kReleaseWords = {{
    {23000, 0x59D83900},
    {24000, 0x5DC03C00},
    {25000, 0x61A83E00},
    {26000, 0x65904000},
    {27000, 0x69784200},
}};

constexpr std::uint32_t WordOfBuiltRelease() {
  for (const ReleaseWord& r : kReleaseWords)
    if (r.release == OSTREL_HOST_RELEASE) return r.word;
  return 0;
}

}  // namespace ostrel::test
