// POSIX implementation of new files: open with O_EXCL, write, fsync, close.
#include "platform/files.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <random>

namespace ferrolo::platform {
namespace {

// Each thread has its own engine, seeded once from random_device, so no lock is needed; the result
// is a 32-bit value in decimal, at most ten digits.
std::string RandomNumber() {
  thread_local std::mt19937 engine{std::random_device{}()};
  return std::to_string(engine());
}

}  // namespace

Result<NewFile> NewFile::CreateUnique(const std::string& dir,
                                      std::string_view prefix,
                                      std::string_view suffix) {
  std::string base = dir;
  // The '/' is added only when missing, so "dir/" does not become "dir//"; an empty dir stays
  // empty and the name is relative to the working folder.
  if (!base.empty() && base.back() != '/') base += '/';
  for (int attempt = 0; attempt < 10000; ++attempt) {
    std::string path = base;
    path.append(prefix).append(RandomNumber()).append(suffix);
    // O_EXCL makes open fail with EEXIST instead of opening a file that already exists, so two
    // callers never share a file; 0600 limits access to the owner.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return NewFile(std::move(path), fd);
    // Only a taken name leads to another attempt; any other error ends the search at once.
    if (errno != EEXIST) return Fail(Error::FromErrno("open " + path, errno));
  }
  // After 10000 taken names the error shows the pattern, with "*" in place of the number.
  return Fail(Error::FromErrno("createtemp " + base + std::string(prefix) +
                                   "*" + std::string(suffix),
                               EEXIST));
}

NewFile::NewFile(NewFile&& other) noexcept
    : path_(std::move(other.path_)), handle_(other.handle_) {
  // The moved-from object gets -1, so its destructor does not close the descriptor the new owner
  // now holds.
  other.handle_ = -1;
}

NewFile::~NewFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

Status NewFile::Write(std::string_view data) {
  while (!data.empty()) {
    // write may take fewer bytes than asked; the loop drops the n written bytes and writes the
    // rest, retrying after EINTR.
    const ssize_t n = ::write(static_cast<int>(handle_), data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(Error::FromErrno("write " + path_, errno));
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Status NewFile::Sync() {
  if (::fsync(static_cast<int>(handle_)) != 0) {
    return Fail(Error::FromErrno("sync " + path_, errno));
  }
  return {};
}

Status NewFile::Close() {
  const int fd = static_cast<int>(handle_);
  // The handle is cleared before close, so the destructor never closes the descriptor a second
  // time, even when close fails.
  handle_ = -1;
  if (::close(fd) != 0) return Fail(Error::FromErrno("close " + path_, errno));
  return {};
}

Result<std::FILE*> OpenTruncated(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(Error::FromErrno("open " + path, errno));
  // On success the FILE owns fd; on failure fd is closed here, with errno saved first because
  // close may overwrite it.
  std::FILE* file = ::fdopen(fd, "w");
  if (file == nullptr) {
    const int err = errno;
    ::close(fd);
    return Fail(Error::FromErrno("open " + path, err));
  }
  return file;
}

Result<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(Error::FromErrno("open " + path, errno));
  std::string content;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A read of 0 bytes is the end of the file.
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return Fail(Error::FromErrno("read " + path, err));
    }
    content.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

}  // namespace ferrolo::platform
