#include "app/files/safe_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace ostrel::files {

namespace {

// The C runtime's file calls under one set of names.
#ifdef _WIN32
int CreateNew(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
long long WriteSome(int fd, const void* data, std::size_t size) {
  return _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}
bool SeekTo(int fd, std::uint64_t position) { return _lseeki64(fd, static_cast<long long>(position), SEEK_SET) >= 0; }
int SyncFile(int fd) { return _commit(fd); }
int CloseFile(int fd) { return _close(fd); }
#else
// Mode 0666 less the umask, as any new file gets.
int CreateNew(const std::filesystem::path& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long long WriteSome(int fd, const void* data, std::size_t size) { return write(fd, data, size); }
bool SeekTo(int fd, std::uint64_t position) { return lseek(fd, static_cast<off_t>(position), SEEK_SET) >= 0; }
int SyncFile(int fd) { return fsync(fd); }
int CloseFile(int fd) { return close(fd); }
#endif

// As many links as Linux follows in a path before it gives up.
constexpr int kMaxLinks = 40;

// The file a path names once its links are followed, and what is there: a link to nowhere names
// the file it would create.
std::filesystem::path FollowLinks(std::filesystem::path path, std::filesystem::file_status& status,
                                  std::error_code& ec) {
  for (int links = 0;; ++links) {
    status = std::filesystem::symlink_status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) ec.clear();
    if (ec || !std::filesystem::is_symlink(status)) return path;
    if (links == kMaxLinks) {
      ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
      return path;
    }
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) return path;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
}

}  // namespace

SafeFile::~SafeFile() { Discard(); }

bool SafeFile::Open(const std::filesystem::path& target) {
  Discard();
  target_ = target;
  failed_ = false;
  error_.clear();
  position_ = 0;

  std::error_code ec;
  std::filesystem::file_status status;
  resolved_ = FollowLinks(target, status, ec);
  if (ec) return Fail(ec.message());
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return Fail("it exists and is not a regular file");

  // A name of its own, so that writers of the same target never share one.
  std::random_device random;
  for (int attempt = 0; fd_ < 0; ++attempt) {
    partial_ = resolved_;
    partial_ += ".partial-" + std::to_string(random());
    fd_ = CreateNew(partial_);
    if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
      const int error = errno;
      partial_.clear();
      return FailWithErrno(error);
    }
  }
  return true;
}

bool SafeFile::Write(const void* data, std::size_t size) {
  if (failed_ || fd_ < 0) return Fail("nothing is open to write");
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const long long written = WriteSome(fd_, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return FailWithErrno(errno);
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
    position_ += static_cast<std::uint64_t>(written);
  }
  return true;
}

bool SafeFile::Seek(std::uint64_t position) {
  if (failed_ || fd_ < 0) return Fail("nothing is open to write");
  if (!SeekTo(fd_, position)) return FailWithErrno(errno);
  position_ = position;
  return true;
}

bool SafeFile::Commit() {
  if (failed_ || fd_ < 0) return Fail("nothing is open to write");
  // On disk before it takes the target's name: a crash must not leave an empty file in place of
  // the old one.
  if (SyncFile(fd_) != 0) return FailWithErrno(errno);
  const int fd = fd_;
  fd_ = -1;
  if (CloseFile(fd) != 0) return FailWithErrno(errno);
  std::error_code ec;
  const std::filesystem::file_status old = std::filesystem::status(resolved_, ec);
  if (std::filesystem::exists(old)) {
    std::filesystem::permissions(partial_, old.permissions(), ec);
    if (ec) return Fail(ec.message());
  }
  std::filesystem::rename(partial_, resolved_, ec);
  if (ec) return Fail(ec.message());
  partial_.clear();
  return true;
}

bool SafeFile::WriteWhole(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
  SafeFile file;
  const bool written = file.Open(target) && file.Write(bytes.data(), bytes.size()) && file.Commit();
  if (!written) error = file.Error();
  return written;
}

bool SafeFile::Fail(const std::string& why) {
  if (!failed_) error_ = target_.string() + ": cannot be written (" + why + ")";
  failed_ = true;
  Discard();
  return false;
}

bool SafeFile::FailWithErrno(int error) { return Fail(std::generic_category().message(error)); }

void SafeFile::Discard() {
  if (fd_ >= 0) CloseFile(fd_);
  fd_ = -1;
  if (!partial_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(partial_, ignored);
    partial_.clear();
  }
}

}  // namespace ostrel::files
