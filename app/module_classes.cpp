#include "app/module_classes.h"

#include <utility>

namespace ostrel::app {

std::optional<ModuleClasses> ModuleClasses::Open(const std::filesystem::path& module, std::string& error) {
  std::optional<ModuleLibrary> library = ModuleLibrary::Open(module, error);
  if (!library) return std::nullopt;
  if (!library->entry().initialize()) {
    error = module.string() + ": the module refused to initialise";
    return std::nullopt;
  }
  return ModuleClasses(std::move(*library));
}

ModuleClasses::ModuleClasses(ModuleLibrary library) : library_(std::move(library)) {
  const EntryPoints& entry = library_.entry();
  for (int i = 0; i < entry.numberClasses(); ++i) classes_.Add(entry.classDesc(i));
  scene::AddModuleListTexts(classes_);
}

ModuleClasses::ModuleClasses(ModuleClasses&& other) noexcept
    : library_(std::move(other.library_)), classes_(std::move(other.classes_)), initialised_(std::exchange(other.initialised_, false)) {}

ModuleClasses::~ModuleClasses() {
  if (initialised_) library_.entry().shutdown();
}

}  // namespace ostrel::app
