// `ostrel params CLASS`: every parameter of a class as a new map holds it.
#pragma once

#include <iosfwd>
#include <string>

#include "app/scene/class_directory.h"

namespace ostrel::app {

// Lists block by block each parameter's id, the name that --set takes, type, value after Reset
// and range (a list's texts too). Returns the exit code: 0, or 1 with a message on `err`.
int RunParams(const scene::ClassDirectory& classes, const std::string& className, std::ostream& out, std::ostream& err);

}  // namespace ostrel::app
