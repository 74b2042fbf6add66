// `ostrel info`: what a module tells the host about itself.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace ostrel::app {

// Loads the module, asks its entry points and prints the answers to `out`; problems go to `err`.
// Returns the process exit code: 0, or 1 when the file is no usable module.
int RunInfo(const std::filesystem::path& module, std::ostream& out, std::ostream& err);

}  // namespace ostrel::app
