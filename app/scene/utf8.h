// Scene files and command lines speak UTF-8; the host's texts are wide strings (UTF-32 on Linux,
// UTF-16 on Windows).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel::scene {

// UTF-8 form of a wide text; a unit that is no character becomes U+FFFD.
std::string Utf8(std::wstring_view text);
// Wide form of a UTF-8 text; nothing for malformed UTF-8.
std::optional<std::wstring> Wide(std::string_view text);
// A path as UTF-8, for messages (the narrow form of a path is the system's code page on Windows).
std::string PathText(const std::filesystem::path& path);

}  // namespace ostrel::scene
