// The string table compiled into the Linux build, generated from res/OstrelNoise.rc.
#pragma once

#include <cstddef>
#include <iterator>

namespace ostrel {

struct StringTableEntry {
  int id;
  const wchar_t* text;
};

// Sorted by id, without duplicates.
extern const StringTableEntry kStringTable[];
extern const std::size_t kStringTableSize;

}  // namespace ostrel
