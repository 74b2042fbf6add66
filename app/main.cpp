// ostrel: the command-line host of the OstrelNoise module.
#include <filesystem>
#include <iostream>
#include <system_error>

#include <CLI/CLI.hpp>

#include "app/info_command.h"
#include "app/module_classes.h"
#include "app/new_command.h"
#include "app/params_command.h"
#include "app/render_command.h"

namespace {

// The module built beside this program, where the build puts both.
std::filesystem::path DefaultModule() {
  // On Linux this link names the running program: /opt/bin/ostrel gives /opt/bin/OstrelNoise.so.
  // If it cannot be read, the result is the bare file name, relative to the current folder.
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path() : self.parent_path()) / "OstrelNoise.so";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Command-line host of the OstrelNoise texture module.", "ostrel");
  // Exactly one subcommand must be given, which lets the last return of main stand for `new`
  // without a test.
  app.require_subcommand(1);

  // Parsing writes into the variables bound to options, so they must outlive it. The subcommands
  // share `module`, which keeps this default unless --module is given.
  std::filesystem::path module = DefaultModule();
  CLI::App* info = app.add_subcommand("info", "Load the module and print what it tells the host");
  info->add_option("--module", module, "Module to load (default: the one beside ostrel)");

  std::string className;
  std::filesystem::path sceneFile;
  CLI::App* make = app.add_subcommand("new", "Write the scene file of a new map");
  make->add_option("CLASS", className, "The map's class: internal name (OstrelNoise) or class id (0xA,0xB)")->required();
  make->add_option("-o,--output", sceneFile, "Scene file to write (default: the class's internal name and .json)");
  make->add_option("--module", module, "Module to load (default: the one beside ostrel)");
  CLI::App* params = app.add_subcommand("params", "List the parameters of a class with their defaults and ranges");
  params->add_option("CLASS", className, "The class: internal name (OstrelNoise) or class id (0xA,0xB)")->required();
  params->add_option("--module", module, "Module to load (default: the one beside ostrel)");
  ostrel::app::RenderRequest render;
  CLI::App* renderCommand = ostrel::app::AddRenderCommand(app, render);
  renderCommand->add_option("--module", module, "Module to load (default: the one beside ostrel)");

  try {
    // CallForHelp derives from ParseError, so its handler must come first. Help keeps CLI11's exit
    // code 0; a usage error prints its message and returns 2, distinct from the 1 for a module
    // that does not open.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  // Handled before ModuleClasses opens, since RunInfo loads and initialises the module itself.
  if (info->parsed()) return ostrel::app::RunInfo(module, std::cout, std::cerr);

  std::string error;
  // Lives until main returns, so the maps made by RunParams and RunNew are gone before the module
  // is shut down and unloaded.
  std::optional<ostrel::app::ModuleClasses> classes = ostrel::app::ModuleClasses::Open(module, error);
  if (!classes) {
    std::cerr << "ostrel: " << error << "\n";
    return 1;
  }
  if (params->parsed()) return ostrel::app::RunParams(classes->classes(), className, std::cout, std::cerr);
  if (renderCommand->parsed()) return ostrel::app::RunRender(classes->classes(), render, std::cout, std::cerr);
  return ostrel::app::RunNew(classes->classes(), className, sceneFile, std::cout, std::cerr);
}
