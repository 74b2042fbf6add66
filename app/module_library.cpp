#include "app/module_library.h"

#include <dlfcn.h>

#include <system_error>

namespace ostrel::app {

void ModuleLibrary::Closer::operator()(void* handle) const { dlclose(handle); }

std::optional<ModuleLibrary> ModuleLibrary::Open(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path.string() + ": no such module file";
    return std::nullopt;
  }
  // dlopen searches the library path for a bare name; a path with a directory loads that file.
  const std::filesystem::path file = path.has_parent_path() ? path : std::filesystem::path(".") / path;
  std::unique_ptr<void, Closer> handle(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!handle) {
    const char* reason = dlerror();
    error = path.string() + ": not a loadable module (" + (reason ? reason : "unknown reason") + ")";
    return std::nullopt;
  }
  EntryPoints entry;
  std::string missing;
  auto find = [&](auto& proc, const char* name) {
    proc = reinterpret_cast<std::remove_reference_t<decltype(proc)>>(dlsym(handle.get(), name));
    if (!proc) missing += (missing.empty() ? "" : ", ") + std::string(name);
  };
  find(entry.description, "LibDescription");
  find(entry.numberClasses, "LibNumberClasses");
  find(entry.classDesc, "LibClassDesc");
  find(entry.version, "LibVersion");
  find(entry.initialize, "LibInitialize");
  find(entry.shutdown, "LibShutdown");
  if (!missing.empty()) {
    error = path.string() + ": not a plug-in module, it lacks the entry points " + missing;
    return std::nullopt;
  }
  return ModuleLibrary(std::move(handle), entry);
}

}  // namespace ostrel::app
