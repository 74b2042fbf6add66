// The map a program works on: the root of a scene file, or a new map of a class, with the
// parameter settings a command line gives it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/class_directory.h"
#include "app/scene/scene_file.h"
#include "host/texmap.h"

namespace ostrel::app {

// The class of the map a program makes when it is given neither a scene nor a class.
inline constexpr const char* kDefaultMapClass = "OstrelNoise";

struct OpenedMap {
  std::unique_ptr<scene::ObjectHolder> holder;  // holds the map; empty when opening failed
  std::string name;                             // the scene file's stem, or the class's internal name
  std::string error;                            // why opening failed
  std::vector<std::string> warnings;            // what loading the scene file adjusted
  Texmap& map() const { return static_cast<Texmap&>(*holder->Root()); }
};

// Loads the root map of `sceneFile`, or makes a new map of `mapClass` (internal name or class
// id; empty for kDefaultMapClass) when no scene file is given. Fails for a scene that does not
// load, a class the module lacks and a root that is no texture map.
OpenedMap OpenMap(const scene::ClassDirectory& classes, const std::filesystem::path& sceneFile,
                  const std::string& mapClass);

// Applies "NAME=VALUE" settings to the map in order at t. The first that fails stops the rest,
// with `error` naming it and why.
bool ApplySettings(Texmap& map, const scene::ClassDirectory& classes, const std::vector<std::string>& settings,
                   TimeValue t, std::string& error);

}  // namespace ostrel::app
