// Module texts (wide strings) for the terminal, which speaks UTF-8.
#pragma once

#include <string>

namespace ostrel::app {

// UTF-8 form of a wide text; "(none)" for NULL, U+FFFD for a value that is no character.
std::string ToUtf8(const wchar_t* text);

}  // namespace ostrel::app
