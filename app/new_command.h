// `ostrel new CLASS -o FILE.json`: the scene file of a new map of a class.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/scene/class_directory.h"
#include "app/scene/scene_file.h"

namespace ostrel::app {

// A new map, held, and its class.
struct NewMap {
  const scene::SceneClass* cls = nullptr;
  std::unique_ptr<scene::ObjectHolder> holder;
  ReferenceTarget& map() { return *holder->Root(); }
};

// A new map of the plug-in class a user names (internal name or class id); nothing, with `error`
// telling why not (naming the classes the module offers when it has no such class).
std::optional<NewMap> MakeNewMap(const scene::ClassDirectory& classes, const std::string& name, std::string& error);

// Writes the scene of a new map of the class to `file` (empty: the class's internal name and
// ".json" in the current folder). Returns the exit code: 0, or 1 with a
// message on `err`.
int RunNew(const scene::ClassDirectory& classes, const std::string& className, const std::filesystem::path& file,
           std::ostream& out, std::ostream& err);

}  // namespace ostrel::app
