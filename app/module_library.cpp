/*
 * Loads a shared library and resolves the named functions a host calls in it. Helpers with one
 * version for Windows and one for dlopen systems hide the platform. Open checks the file, loads it
 * and looks up the symbols, and returns an object only when none is missing. A smart pointer owns
 * the handle from the moment of loading, so a later failure unloads the library.
 */
#include "app/module_library.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <system_error>

#include "app/scene/utf8.h"

namespace ostrel::app {

namespace {

#ifdef _WIN32

// The system's text for an error code, as one line.
std::string SystemMessage(DWORD code) {
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call stores the address of a buffer it allocates in
  // `text`, hence the cast and the LocalFree. Inserts are ignored because no arguments are
  // supplied for them.
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text ? text : L"", n);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  // If the system has no text for a code, the number stands in, as in "error 9999".
  return message.empty() ? "error " + std::to_string(code) : scene::Utf8(message);
}

void* OpenLibrary(const std::filesystem::path& path, std::string& reason) {
  // The module's own folder is searched for the libraries it needs, as for a program's.
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(path, ec);
  // The altered search path is defined only for an absolute path; the path as given is used just
  // when none can be formed.
  HMODULE module = LoadLibraryExW((ec ? path : file).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module) reason = SystemMessage(GetLastError());
  return reinterpret_cast<void*>(module);
}

void* Symbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

#else

void* OpenLibrary(const std::filesystem::path& path, std::string& reason) {
  // dlopen searches the library path for a bare name; a path with a directory loads that file.
  const std::filesystem::path file = path.has_parent_path() ? path : std::filesystem::path(".") / path;
  // RTLD_NOW makes unresolved symbols fail here, where the reason can be reported, rather than at
  // a later call; RTLD_LOCAL keeps the module's symbols out of the lookup for other libraries.
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // Reading the message clears it, so dlerror is called once and its result kept.
    const char* text = dlerror();
    reason = text ? text : "unknown reason";
  }
  return library;
}

void* Symbol(void* library, const char* name) { return dlsym(library, name); }

void CloseLibrary(void* library) { dlclose(library); }

#endif

}  // namespace

void ModuleLibrary::Closer::operator()(void* handle) const { CloseLibrary(handle); }

std::optional<ModuleLibrary> ModuleLibrary::Open(const std::filesystem::path& path, std::string& error) {
  const std::string name = scene::PathText(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = name + ": no such module file";
    return std::nullopt;
  }
  std::string reason;
  std::unique_ptr<void, Closer> handle(OpenLibrary(path, reason));
  if (!handle) {
    error = name + ": not a loadable module (" + reason + ")";
    return std::nullopt;
  }
  EntryPoints entry;
  std::string missing;
  // Collects absent names instead of stopping at the first, so `missing` may read "LibVersion,
  // LibShutdown".
  auto find = [&](auto& proc, const char* symbol) {
    proc = reinterpret_cast<std::remove_reference_t<decltype(proc)>>(Symbol(handle.get(), symbol));
    if (!proc) missing += (missing.empty() ? "" : ", ") + std::string(symbol);
  };
  find(entry.description, "LibDescription");
  find(entry.numberClasses, "LibNumberClasses");
  find(entry.classDesc, "LibClassDesc");
  find(entry.version, "LibVersion");
  find(entry.initialize, "LibInitialize");
  find(entry.shutdown, "LibShutdown");
  if (!missing.empty()) {
    error = name + ": not a plug-in module, it lacks the entry points " + missing;
    return std::nullopt;
  }
  // The function pointers are valid only while the library is loaded, so they travel with its
  // handle.
  return ModuleLibrary(std::move(handle), entry);
}

}  // namespace ostrel::app
