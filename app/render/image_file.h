// Rendered images as files: PNG with 8 bits a channel, or OpenEXR with floats.
#pragma once

#include <filesystem>
#include <string>

#include "app/render/renderer.h"

namespace ostrel::render {

// Whether `path` names a format WriteImage writes (by its extension, .png or .exr).
bool IsImageFile(const std::filesystem::path& path);

// Writes the image whole or not at all (files::SafeFile), compressing on `threads` threads (0 for
// every core); on failure returns false with `error` saying why.
bool WriteImage(const Image& image, const std::filesystem::path& path, int threads, std::string& error);

}  // namespace ostrel::render
