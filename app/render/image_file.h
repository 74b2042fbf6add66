// Rendered images as files: PNG with 8 bits a channel, or OpenEXR with floats.
#pragma once

#include <filesystem>
#include <string>

#include "app/render/renderer.h"

namespace ostrel::render {

// Whether `path` names a format WriteImage writes (by its extension, .png or .exr).
bool IsImageFile(const std::filesystem::path& path);

// Writes the image; on failure returns false with `error` saying why.
bool WriteImage(const Image& image, const std::filesystem::path& path, std::string& error);

}  // namespace ostrel::render
