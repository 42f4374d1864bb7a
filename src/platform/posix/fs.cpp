// POSIX implementation of paths and file-system status checks.
#include "platform/fs.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/env.h"

namespace ferrolo::platform {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

Result<std::string> AbsolutePath(const std::string& path) {
  // Only a leading '/' counts as absolute; an empty path gives the working folder itself, because
  // JoinPath skips empty elements.
  if (!path.empty() && path.front() == '/') return path;
  Result<std::string> cwd = WorkingDir();
  if (!cwd) return Fail(cwd.error());
  return JoinPath({*cwd, path});
}

std::string JoinPath(std::initializer_list<std::string_view> elements) {
  std::string out;
  for (std::string_view e : elements) {
    if (e.empty()) continue;
    // The separator is added only when the text so far lacks one: {"/", "a"} gives "/a", {"a/",
    // "b"} gives "a/b".
    if (!out.empty() && out.back() != '/') out += '/';
    out += e;
  }
  return out;
}

std::string BaseName(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || path.size() == 1) return std::string(path);
  return std::string(path.substr(slash + 1));
}

Status RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) {
    return Fail(Error::FromErrno("remove " + path, errno));
  }
  return {};
}

}  // namespace ferrolo::platform
