// A plug-in module loaded by path, as the host loads it: the library and its six entry points.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/entry_points.h"

namespace ostrel::app {

struct EntryPoints {
  LibDescriptionProc description = nullptr;
  LibNumberClassesProc numberClasses = nullptr;
  LibClassDescProc classDesc = nullptr;
  LibVersionProc version = nullptr;
  LibInitializeProc initialize = nullptr;
  LibShutdownProc shutdown = nullptr;
};

class ModuleLibrary {
 public:
  // Loads the library at `path` and finds every entry point; on failure returns nothing and
  // sets `error` to what went wrong.
  static std::optional<ModuleLibrary> Open(const std::filesystem::path& path, std::string& error);

  const EntryPoints& entry() const { return entry_; }

 private:
  struct Closer {
    void operator()(void* handle) const;
  };

  ModuleLibrary(std::unique_ptr<void, Closer> handle, const EntryPoints& entry)
      : handle_(std::move(handle)), entry_(entry) {}

  std::unique_ptr<void, Closer> handle_;
  EntryPoints entry_;
};

}  // namespace ostrel::app
