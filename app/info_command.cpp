/*
 * Opens and initialises a module by itself, prints its description, version and class descriptors,
 * then shuts it down. The local library object outlives the calls made through its entry points
 * and unloads the module when the function returns, on failure as well.
 */
#include "app/info_command.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "app/module_library.h"
#include "app/text.h"
#include "host/paramblock.h"

namespace ostrel::app {

namespace {

// Pads with zeros to at least `digits`, and 0 means no padding: Hex(0x1A, 8) gives 0x0000001A,
// Hex(0x1A, 0) gives 0x1A.
std::string Hex(unsigned long value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*lX", digits, value);
  return text;
}

void PrintClass(std::ostream& out, int index, ClassDesc& desc) {
  const Class_ID id = desc.ClassID();
  out << "Class " << index << ":\n"
      << "  class name:    " << ToUtf8(desc.ClassName()) << "\n"
      << "  internal name: " << ToUtf8(desc.InternalName()) << "\n"
      << "  class id:      (" << Hex(id.PartA(), 8) << ", " << Hex(id.PartB(), 8) << ")\n"
      << "  super class:   " << Hex(desc.SuperClassID(), 0) << "\n"
      << "  category:      " << ToUtf8(desc.Category()) << "\n";
}

}  // namespace

int RunInfo(const std::filesystem::path& module, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<ModuleLibrary> library = ModuleLibrary::Open(module, error);
  if (!library) {
    err << "ostrel: " << error << "\n";
    return 1;
  }
  const EntryPoints& entry = library->entry();
  // A refusal returns without calling shutdown, which is paired only with a successful initialise.
  if (!entry.initialize()) {
    err << "ostrel: " << module.string() << ": the module refused to initialise\n";
    return 1;
  }
  // One number packs three: 0x00020A03 prints as release 2, API 10, revision 3.
  const ULONG version = entry.version();
  out << "Module:      " << module.string() << "\n"
      << "Description: " << ToUtf8(entry.description()) << "\n"
      << "Version:     " << Hex(version, 8) << " (release " << (version >> 16) << ", API "
      << ((version >> 8) & 0xFF) << ", revision " << (version & 0xFF) << ")\n";
  const int count = entry.numberClasses();
  out << "The module offers " << count << (count == 1 ? " class" : " classes") << ".\n";
  for (int i = 0; i < count; ++i) {
    // A null descriptor is reported under its index; the listing goes on and the exit code stays
    // 0.
    if (ClassDesc* desc = entry.classDesc(i))
      PrintClass(out, i, *desc);
    else
      out << "Class " << i << ": the descriptor for index " << i << " is not available\n";
  }
  entry.shutdown();
  return 0;
}

}  // namespace ostrel::app
