/*
 * Ties a module's working life to one object. Open initialises the library before building the
 * object, whose constructor lists and registers the descriptors; the destructor unregisters them,
 * shuts the module down and, as library_ is destroyed, unloads it.
 */
#include "app/module_classes.h"

#include <utility>

namespace ostrel::app {

std::optional<ModuleClasses> ModuleClasses::Open(const std::filesystem::path& module, std::string& error) {
  std::optional<ModuleLibrary> library = ModuleLibrary::Open(module, error);
  if (!library) return std::nullopt;
  // On refusal the local library unloads the module, and shutdown is not called.
  if (!library->entry().initialize()) {
    error = module.string() + ": the module refused to initialise";
    return std::nullopt;
  }
  return ModuleClasses(std::move(*library));
}

ModuleClasses::ModuleClasses(ModuleLibrary library) : library_(std::move(library)) {
  const EntryPoints& entry = library_.entry();
  for (int i = 0; i < entry.numberClasses(); ++i) {
    ClassDesc* desc = entry.classDesc(i);
    if (!desc) continue;
    classes_.Add(desc);
    // What the host offers a user, in map buttons among other places.
    RegisterPlugInClass(desc);
  }
  scene::AddModuleListTexts(classes_);
}

// Takes over the duty to clean up: the emptied source, such as the temporary Open returns from,
// must not unregister or shut down.
ModuleClasses::ModuleClasses(ModuleClasses&& other) noexcept
    : library_(std::move(other.library_)), classes_(std::move(other.classes_)), initialised_(std::exchange(other.initialised_, false)) {}

ModuleClasses::~ModuleClasses() {
  if (!initialised_) return;
  // Unregistering needs the descriptors, so it precedes shutdown; entries without one are skipped.
  for (const scene::SceneClass& c : classes_.Classes())
    if (c.desc) UnregisterPlugInClass(c.desc);
  library_.entry().shutdown();
}

}  // namespace ostrel::app
