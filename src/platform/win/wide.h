// Windows only: conversions between UTF-8 and the UTF-16 of the Win32 API.
// Internal to the Windows platform files; never included by shared code.
#ifndef FERROLO_PLATFORM_WIN_WIDE_H_
#define FERROLO_PLATFORM_WIN_WIDE_H_

#include <string>
#include <string_view>

namespace ferrolo::platform {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace ferrolo::platform

#endif  // FERROLO_PLATFORM_WIN_WIDE_H_
