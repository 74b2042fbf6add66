// `ostrel new CLASS -o FILE.json`: the scene file of a new map of a class.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/scene/class_directory.h"

namespace ostrel::app {

// The plug-in class a user names (internal name or class id), or NULL after telling `err` what
// the module offers instead.
const scene::SceneClass* FindMapClass(const scene::ClassDirectory& classes, const std::string& name, std::ostream& err);

// Writes the scene of a new map of the class to `file` (empty: the class's internal name and
// ".json" in the current folder). Returns the exit code: 0, or 1 with a
// message on `err`.
int RunNew(const scene::ClassDirectory& classes, const std::string& className, const std::filesystem::path& file,
           std::ostream& out, std::ostream& err);

}  // namespace ostrel::app
