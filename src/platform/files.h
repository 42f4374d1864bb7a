// Files created new under a unique name, written and made durable.
#ifndef FERROLO_PLATFORM_FILES_H_
#define FERROLO_PLATFORM_FILES_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/error.h"

namespace ferrolo::platform {

// A file that did not exist before, open for writing. The destructor closes
// it (ignoring the result) when Close was not called; it never removes it.
class NewFile {
 public:
  // Creates "<dir>/<prefix><random decimal number><suffix>", failing rather
  // than opening a file that already exists; another number is tried when
  // the name is taken. An empty `dir` means the current folder.
  static Result<NewFile> CreateUnique(const std::string& dir,
                                      std::string_view prefix,
                                      std::string_view suffix);

  NewFile(NewFile&& other) noexcept;
  NewFile& operator=(NewFile&&) = delete;
  ~NewFile();

  const std::string& path() const { return path_; }

  Status Write(std::string_view data);
  // Flushes the written data to the disk.
  Status Sync();
  Status Close();

 private:
  NewFile(std::string path, std::intptr_t handle)
      : path_(std::move(path)), handle_(handle) {}

  std::string path_;
  std::intptr_t handle_;  // the system's file handle; -1 once closed
};

// Opens the file at `path` for writing, creating it when missing and
// emptying it otherwise.
Result<std::FILE*> OpenTruncated(const std::string& path);

// The whole content of the file at `path`. The error keeps the system's
// cause, so a missing file is recognisable (Error::IsNotFound).
Result<std::string> ReadWholeFile(const std::string& path);

}  // namespace ferrolo::platform

#endif  // FERROLO_PLATFORM_FILES_H_
