// `ostrel-editor --screenshot`: the editor window as it shows itself.
#pragma once

#include <filesystem>
#include <string>

#include "host/platform.h"

namespace ostrel::editor {

// Lets every queued message run (painting among them).
void PumpMessages();

// Writes the client area of the window to a PNG file as the window and its child windows drew
// themselves: the window's own pixels, which windows in front of it do not hide. Only what lies
// on the screen is drawn, so the window must lie whole on the screen; false, with `error` set,
// when it does not or the file cannot be written.
bool WriteScreenshot(HWND window, const std::filesystem::path& file, std::string& error);

}  // namespace ostrel::editor
