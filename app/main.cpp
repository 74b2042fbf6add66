// ostrel: the command-line host of the OstrelNoise module.
#include <filesystem>
#include <iostream>
#include <system_error>

#include <CLI/CLI.hpp>

#include "app/info_command.h"
#include "app/render_command.h"

namespace {

// The module built beside this program, where the build puts both.
std::filesystem::path DefaultModule() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path() : self.parent_path()) / "OstrelNoise.so";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Command-line host of the OstrelNoise texture module.", "ostrel");
  app.require_subcommand(1);

  std::filesystem::path module = DefaultModule();
  CLI::App* info = app.add_subcommand("info", "Load the module and print what it tells the host");
  info->add_option("--module", module, "Module to load (default: the one beside ostrel)");
  ostrel::app::RenderRequest render;
  render.module = module;
  CLI::App* renderCommand = ostrel::app::AddRenderCommand(app, render);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  if (*renderCommand) return ostrel::app::RunRender(render, std::cout, std::cerr);
  return ostrel::app::RunInfo(module, std::cout, std::cerr);
}
