// `ostrel render`: a map rendered to an image file.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/scene/class_directory.h"
#include "host/render_context.h"

namespace ostrel::app {

struct RenderRequest {
  std::filesystem::path scene;  // a scene file whose root map renders; empty for a new map
  std::string mapClass;         // the new map's class; empty for the noise map
  std::vector<std::string> settings;  // NAME=VALUE, applied to the map in order
  RenderGeometry geometry = RenderGeometry::Plane;
  std::string size = "512";  // W or WxH
  double frame = 0.0;
  bool filter = false;
  int supersample = 1;
  bool bump = false;
  int threads = 0;  // 0: every core
  std::filesystem::path output;  // empty: the map's name with .png, in the current folder
};

// Adds the subcommand with its options, which fill `request`.
CLI::App* AddRenderCommand(CLI::App& app, RenderRequest& request);

// Makes or loads the map from the module's classes, renders it and writes the image. Returns
// the process exit code: 0, or 1 with a message on `err` when something fails.
int RunRender(const scene::ClassDirectory& classes, const RenderRequest& request, std::ostream& out,
              std::ostream& err);

}  // namespace ostrel::app
