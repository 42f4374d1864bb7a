// Paths and file-system status checks, with the platform's path syntax.
#ifndef FERROLO_PLATFORM_FS_H_
#define FERROLO_PLATFORM_FS_H_

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/error.h"

namespace ferrolo::platform {

// Whether anything (file, folder, ...) exists at `path`.
bool Exists(const std::string& path);

// `path` made absolute against the working folder; an absolute path is
// returned unchanged.
Result<std::string> AbsolutePath(const std::string& path);

// The elements joined with the platform's separator ("/" or "\"); a
// separator already ending an element is not doubled, empty elements are
// skipped.
std::string JoinPath(std::initializer_list<std::string_view> elements);

// The last element of `path` ("C:\a\b.exe" gives "b.exe" on Windows).
std::string BaseName(std::string_view path);

Status RemoveFile(const std::string& path);

}  // namespace ferrolo::platform

#endif  // FERROLO_PLATFORM_FS_H_
