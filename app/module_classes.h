// The classes of a module loaded by path, as a scene-file class directory: what `ostrel new`,
// `ostrel params` and `ostrel render` create objects from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/module_library.h"
#include "app/scene/class_directory.h"

namespace ostrel::app {

// The module stays loaded, initialised and its classes registered with the host for as long as
// this lives; objects of its classes must be gone before it ends.
class ModuleClasses {
 public:
  // Loads and initialises the module and lists its class descriptors with the host's own
  // classes and the rollouts' list texts; on failure nothing, with `error` set.
  static std::optional<ModuleClasses> Open(const std::filesystem::path& module, std::string& error);

  ModuleClasses(ModuleClasses&& other) noexcept;
  ModuleClasses& operator=(ModuleClasses&&) = delete;
  ~ModuleClasses();

  const scene::ClassDirectory& classes() const { return classes_; }

 private:
  explicit ModuleClasses(ModuleLibrary library);

  ModuleLibrary library_;
  scene::ClassDirectory classes_;
  bool initialised_ = true;
};

}  // namespace ostrel::app
