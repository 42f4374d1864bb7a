// Windows implementation of environment variables and standard folders.
#include "platform/env.h"

#include <windows.h>

#include "platform/win/wide.h"

namespace ferrolo::platform {
namespace {

// Reads the calling thread's last Win32 error code, so it must run before any other API call can
// overwrite that code.
Error LastError(std::string_view context) {
  return Error::FromCode(context, std::error_code(static_cast<int>(GetLastError()),
                                                  std::system_category()));
}

}  // namespace

std::string Getenv(std::string_view name) {
  const std::wstring wname = Widen(name);
  // A 64-character start; a 100-character value first returns 101 (the size needed, null
  // included), the buffer grows to 101, and the second call returns 100, which is below 101, so
  // the string is cut to 100 and narrowed.
  std::wstring value(64, L'\0');
  for (;;) {
    const DWORD n = GetEnvironmentVariableW(wname.c_str(), value.data(),
                                            static_cast<DWORD>(value.size()));
    // Zero covers an unset variable, an empty value and a failed call alike; all give an empty
    // string.
    if (n == 0) return "";
    if (n < value.size()) {
      value.resize(n);
      return Narrow(value);
    }
    value.resize(n);  // n counts the terminating null here
  }
}

Result<std::string> WorkingDir() {
  // Without a buffer the call returns the size needed including the terminating null; the second
  // call returns the length without it, so a result at or above n is treated as failure.
  const DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return Fail(LastError("getwd"));
  std::wstring dir(n, L'\0');
  const DWORD written = GetCurrentDirectoryW(n, dir.data());
  if (written == 0 || written >= n) return Fail(LastError("getwd"));
  dir.resize(written);
  return Narrow(dir);
}

std::string TempDir() {
  wchar_t buf[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, buf);
  // Falls back to a fixed folder when the call fails or the path would not fit in the buffer.
  if (n == 0 || n > MAX_PATH) return "C:\\Windows\\Temp";
  // GetTempPathW ends with a separator; "C:\" keeps it.
  if (n > 3 && buf[n - 1] == L'\\') --n;
  return Narrow(std::wstring_view(buf, n));
}

long ProcessId() { return static_cast<long>(GetCurrentProcessId()); }

}  // namespace ferrolo::platform
