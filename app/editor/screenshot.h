// `ostrel-editor --screenshot`: the editor window as the screen shows it.
#pragma once

#include <filesystem>
#include <string>

#include "host/platform.h"

namespace ostrel::editor {

// Lets every queued message run (painting among them).
void PumpMessages();

// Writes the client area of the window, as the screen shows it, to a PNG file: the screen's
// pixels, so that every child window is in the picture as it drew itself. The window must lie
// whole on the screen; false, with `error` set, when it does not or the file cannot be written.
bool WriteScreenshot(HWND window, const std::filesystem::path& file, std::string& error);

}  // namespace ostrel::editor
