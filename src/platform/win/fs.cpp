// Windows implementation of paths and file-system status checks.
#include "platform/fs.h"

#include <windows.h>

#include "platform/win/wide.h"

namespace ferrolo::platform {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

Error LastError(std::string_view context) {
  return Error::FromCode(context, std::error_code(static_cast<int>(GetLastError()),
                                                  std::system_category()));
}

}  // namespace

// Any path whose attributes can be read counts, directories included; any failure of the lookup,
// not only absence, gives false.
bool Exists(const std::string& path) {
  return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

Result<std::string> AbsolutePath(const std::string& path) {
  const std::wstring wide = Widen(path);
  // The first call returns the size needed with the terminating null, the second the length
  // written without it, so a result at or above n is treated as failure.
  const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return Fail(LastError("abs " + path));
  std::wstring full(n, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  if (written == 0 || written >= n) return Fail(LastError("abs " + path));
  full.resize(written);
  return Narrow(full);
}

std::string JoinPath(std::initializer_list<std::string_view> elements) {
  std::string out;
  for (std::string_view e : elements) {
    if (e.empty()) continue;
    // Empty elements are skipped and a backslash is added only when the text so far does not
    // already end in a separator, so {"C:\a\", "", "b"} gives "C:\a\b".
    if (!out.empty() && !IsSeparator(out.back())) out += '\\';
    out += e;
  }
  return out;
}

std::string BaseName(std::string_view path) {
  while (path.size() > 1 && IsSeparator(path.back())) path.remove_suffix(1);
  // Trailing separators are trimmed first, and ':' also splits, so "C:\dir\" gives "dir" and
  // "C:file" gives "file".
  const std::size_t sep = path.find_last_of("\\/:");
  // A path left as one character, such as a lone "\", is returned unchanged rather than cut to
  // nothing.
  if (sep == std::string_view::npos || path.size() == 1) return std::string(path);
  return std::string(path.substr(sep + 1));
}

Status RemoveFile(const std::string& path) {
  if (!DeleteFileW(Widen(path).c_str())) return Fail(LastError("remove " + path));
  return {};
}

}  // namespace ferrolo::platform
