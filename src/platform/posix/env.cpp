// POSIX implementation of environment variables and standard folders.
#include "platform/env.h"

#include <errno.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace ferrolo::platform {

// An unset variable and one set to an empty value both give an empty text, so callers cannot tell
// the two apart.
std::string Getenv(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? value : "";
}

Result<std::string> WorkingDir() {
  std::vector<char> buf(4096);
  // ERANGE means the path is longer than the buffer, so the buffer doubles from 4096 bytes (8192,
  // 16384, ...) until it fits; any other errno ends the call.
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return Fail(Error::FromErrno("getwd", errno));
    buf.resize(buf.size() * 2);
  }
  return std::string(buf.data());
}

std::string TempDir() {
  std::string dir = Getenv("TMPDIR");
  return dir.empty() ? "/tmp" : dir;
}

long ProcessId() { return static_cast<long>(::getpid()); }

}  // namespace ferrolo::platform
