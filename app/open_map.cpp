/*
 * Obtains a map from a scene file or from a class, and applies textual settings to one. Both
 * sources fill the same result and meet at a single type check; an empty holder marks failure.
 */
#include "app/open_map.h"

#include <optional>

#include "app/new_command.h"
#include "app/scene/param_text.h"
#include "app/scene/utf8.h"

namespace ostrel::app {

OpenedMap OpenMap(const scene::ClassDirectory& classes, const std::filesystem::path& sceneFile,
                  const std::string& mapClass) {
  OpenedMap opened;
  // A scene file takes precedence, and mapClass is then ignored.
  if (!sceneFile.empty()) {
    scene::LoadedScene loaded = scene::LoadSceneFile(sceneFile, classes);
    // Taken before the failure check, so the caller gets the warnings even when no scene was
    // loaded.
    opened.warnings = std::move(loaded.warnings);
    if (!loaded.scene) {
      opened.error = std::move(loaded.error);
      return opened;
    }
    opened.holder = std::move(loaded.scene);
    opened.name = scene::PathText(sceneFile.stem());
  } else {
    std::optional<NewMap> made = MakeNewMap(classes, mapClass.empty() ? kDefaultMapClass : mapClass, opened.error);
    if (!made) return opened;
    opened.holder = std::move(made->holder);
    opened.name = scene::Utf8(made->cls->name);
  }
  // OpenedMap::map() casts the root to Texmap without a check, so a root of another kind must be
  // dropped here.
  if (opened.holder->Root()->SuperClassID() != TEXMAP_CLASS_ID) {
    opened.error = opened.name + " is no texture map";
    opened.holder.reset();
  }
  return opened;
}

bool ApplySettings(Texmap& map, const scene::ClassDirectory& classes, const std::vector<std::string>& settings,
                   TimeValue t, std::string& error) {
  // Settings are not rolled back: if the second of three fails, the first stays applied and the
  // third is not tried.
  for (const std::string& setting : settings) {
    const scene::SceneClass* cls = classes.Of(map);
    std::string why;
    if (!cls || !scene::ApplySetting(map, *cls, classes, setting, t, why)) {
      error = "--set " + setting + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace ostrel::app
