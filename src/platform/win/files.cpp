// Windows implementation of new files: CreateFileW with CREATE_NEW,
// WriteFile, FlushFileBuffers, CloseHandle.
#include "platform/files.h"

#include <windows.h>

#include <random>

#include "platform/win/wide.h"

namespace ferrolo::platform {
namespace {

// One engine per thread, seeded once, so concurrent callers share no state; the number only varies
// the name, while CREATE_NEW is what keeps the file new.
std::string RandomNumber() {
  thread_local std::mt19937 engine{std::random_device{}()};
  return std::to_string(engine());
}

Error LastError(const std::string& context) {
  return Error::FromCode(context, std::error_code(static_cast<int>(GetLastError()),
                                                  std::system_category()));
}

// Handles are kept as integers with -1 meaning none; this turns one back into a HANDLE for the
// Win32 calls.
HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

Result<NewFile> NewFile::CreateUnique(const std::string& dir,
                                      std::string_view prefix,
                                      std::string_view suffix) {
  std::string base = dir;
  // A separator is added only when dir is non-empty and lacks one, so an empty dir gives a name
  // relative to the working directory.
  if (!base.empty() && base.back() != '\\' && base.back() != '/') base += '\\';
  // Only ERROR_FILE_EXISTS leads to another name; any other error ends the loop at once. After
  // 10000 clashes the error shows the pattern with "*" where the number goes.
  for (int attempt = 0; attempt < 10000; ++attempt) {
    std::string path = base;
    path.append(prefix).append(RandomNumber()).append(suffix);
    // Share mode 0 keeps any other open of this file out while the handle is held.
    HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      return NewFile(std::move(path), reinterpret_cast<std::intptr_t>(h));
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return Fail(LastError("open " + path));
  }
  return Fail(Error("createtemp " + base + std::string(prefix) + "*" +
                    std::string(suffix) + ": file exists"));
}

NewFile::NewFile(NewFile&& other) noexcept
    : path_(std::move(other.path_)), handle_(other.handle_) {
  // The moved-from object is left with -1 so its destructor closes nothing.
  other.handle_ = -1;
}

NewFile::~NewFile() {
  if (handle_ != -1) CloseHandle(AsHandle(handle_));
}

Status NewFile::Write(std::string_view data) {
  while (!data.empty()) {
    DWORD written = 0;
    // WriteFile takes a 32-bit count, so each call writes at most 1 GiB; a 3 GiB buffer needs at
    // least three calls, and a short write just loops on what remains.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1 << 30));
    if (!WriteFile(AsHandle(handle_), data.data(), chunk, &written, nullptr)) {
      return Fail(LastError("write " + path_));
    }
    data.remove_prefix(written);
  }
  return {};
}

Status NewFile::Sync() {
  if (!FlushFileBuffers(AsHandle(handle_))) return Fail(LastError("sync " + path_));
  return {};
}

Status NewFile::Close() {
  HANDLE h = AsHandle(handle_);
  // Cleared before CloseHandle so the destructor never closes the handle a second time, even when
  // this close fails.
  handle_ = -1;
  if (!CloseHandle(h)) return Fail(LastError("close " + path_));
  return {};
}

Result<std::FILE*> OpenTruncated(const std::string& path) {
  // Mode "wb" creates the file or truncates it to zero in binary mode; the caller owns the
  // returned FILE* and must close it.
  std::FILE* file = _wfopen(Widen(path).c_str(), L"wb");
  if (file == nullptr) return Fail(Error::FromErrno("open " + path, errno));
  return file;
}

Result<std::string> ReadWholeFile(const std::string& path) {
  // Sharing read, write and delete lets the file be read while other handles hold it open.
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    // Report a missing file with the portable "no such file" condition.
    if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) {
      return Fail(Error::FromCode("open " + path, std::make_error_code(std::errc::no_such_file_or_directory)));
    }
    return Fail(LastError("open " + path));
  }
  std::string content;
  char buf[16384];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(h, buf, sizeof buf, &n, nullptr)) {
      // The error is captured before CloseHandle, which could otherwise replace the last error
      // code.
      Error error = LastError("read " + path);
      CloseHandle(h);
      return Fail(std::move(error));
    }
    // On a synchronous handle, end of file is a successful read of zero bytes.
    if (n == 0) break;
    content.append(buf, n);
  }
  CloseHandle(h);
  return content;
}

}  // namespace ferrolo::platform
