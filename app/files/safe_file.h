// Files written whole or not at all: scene files, images, screenshots.
//
// The bytes go to a new file beside the target, which takes the target's place only once every
// write, the sync and the close have succeeded; until then, and after any failure, the target is
// as it was and the new file is removed. A symbolic link is written through to the file it
// names, an existing file keeps its permissions, and a target that exists but is no regular file
// (a folder, a device, a pipe) is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ostrel::files {

class SafeFile {
 public:
  SafeFile() = default;
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;
  // A file not committed is removed; its target stays as it was.
  ~SafeFile();

  // Starts a file to take the place of `target`; false if it cannot be written there.
  bool Open(const std::filesystem::path& target);
  // Writes at the current position. Every call after a failure fails too, so a writer may check
  // only the last one; Error() tells the first.
  bool Write(const void* data, std::size_t size);
  // Moves the position, for formats that fill in an index once the data is written.
  bool Seek(std::uint64_t position);
  std::uint64_t Position() const { return position_; }
  // Syncs and closes the file and puts it in the target's place.
  bool Commit();

  // Why the last Open, Write, Seek or Commit failed, naming the target.
  const std::string& Error() const { return error_; }

  // A whole file in one go.
  static bool WriteWhole(const std::filesystem::path& target, std::string_view bytes, std::string& error);

 private:
  bool Fail(const std::string& why);
  bool FailWithErrno(int error);
  void Discard();

  std::filesystem::path target_;    // as given, for messages
  std::filesystem::path resolved_;  // the file that is replaced: the target with its links followed
  std::filesystem::path partial_;   // the new file beside it
  int fd_ = -1;
  std::uint64_t position_ = 0;
  bool failed_ = false;
  std::string error_;
};

}  // namespace ostrel::files
