// Environment variables and the process's standard folders.
#ifndef FERROLO_PLATFORM_ENV_H_
#define FERROLO_PLATFORM_ENV_H_

#include <string>
#include <string_view>

#include "base/error.h"

namespace ferrolo::platform {

// The value of the environment variable `name` (UTF-8), or an empty text
// when it is not set.
std::string Getenv(std::string_view name);

// The value of `name` trimmed of surrounding white space, as the service
// reads its settings: an empty value counts as unset.
std::string GetenvTrimmed(std::string_view name);

// The current working folder.
Result<std::string> WorkingDir();

// The system temporary folder: $TMPDIR or "/tmp" on POSIX, GetTempPathW
// (without its final separator) on Windows.
std::string TempDir();

// The identifier of this process.
long ProcessId();

}  // namespace ferrolo::platform

#endif  // FERROLO_PLATFORM_ENV_H_
