#include "framework/module.h"

#ifndef _WIN32
#include <algorithm>
#include <cwchar>

#include "framework/string_table.h"
#endif

namespace ostrel {

namespace {

HINSTANCE moduleInstance = nullptr;

constexpr int kTextCapacity = 256;
wchar_t text[kTextCapacity];

#ifndef _WIN32
// Copies entry `id` like LoadStringW, which reads the id's low 16 bits: at most capacity - 1
// characters, terminated; returns the number copied, 0 for a missing entry.
int LoadString(UINT id, wchar_t* buffer, int capacity) {
  id &= 0xFFFF;
  const StringTableEntry* end = kStringTable + kStringTableSize;
  const StringTableEntry* entry = std::lower_bound(
      kStringTable, end, id, [](const StringTableEntry& e, UINT key) { return static_cast<UINT>(e.id) < key; });
  if (entry == end || static_cast<UINT>(entry->id) != id) return 0;
  const int length = static_cast<int>(std::min<std::size_t>(std::wcslen(entry->text), capacity - 1));
  std::wmemcpy(buffer, entry->text, length);
  buffer[length] = L'\0';
  return length;
}
#endif

}  // namespace

HINSTANCE ModuleInstance() { return moduleInstance; }

void SetModuleInstance(HINSTANCE instance) { moduleInstance = instance; }

const wchar_t* GetString(int id) {
  if (!moduleInstance) return nullptr;
#ifdef _WIN32
  const int length = LoadStringW(moduleInstance, static_cast<UINT>(id), text, kTextCapacity);
#else
  const int length = LoadString(static_cast<UINT>(id), text, kTextCapacity);
#endif
  return length == 0 ? nullptr : text;
}

}  // namespace ostrel
