// Windows implementation: LCMapStringEx with linguistic casing off gives the
// simple, locale-independent mapping of each UTF-16 code point.
#include "platform/unicode.h"

#include <windows.h>

namespace ferrolo::platform {
namespace {

char32_t MapRune(char32_t c, DWORD flags) {
  wchar_t in[2];
  int n = 1;
  if (c >= 0x10000) {
    in[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
    in[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    n = 2;
  } else {
    in[0] = static_cast<wchar_t>(c);
  }
  wchar_t out[2];
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, flags, in, n, out, 2, nullptr,
                    nullptr, 0) != n) {
    return c;
  }
  if (n == 2) {
    return 0x10000 + ((static_cast<char32_t>(out[0]) - 0xD800) << 10) +
           (static_cast<char32_t>(out[1]) - 0xDC00);
  }
  return out[0];
}

}  // namespace

char32_t ToUpperRune(char32_t c) { return MapRune(c, LCMAP_UPPERCASE); }
char32_t ToLowerRune(char32_t c) { return MapRune(c, LCMAP_LOWERCASE); }

}  // namespace ferrolo::platform
