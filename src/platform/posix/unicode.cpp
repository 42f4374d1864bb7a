// POSIX implementation: the case tables of the C.UTF-8 locale, which glibc
// builds in and which cover the whole of Unicode.
#include "platform/unicode.h"

#include <locale.h>
#include <wctype.h>

namespace ferrolo::platform {
namespace {

locale_t Utf8Locale() {
  static const locale_t locale = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t{});
  }();
  return locale;
}

}  // namespace

char32_t ToUpperRune(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), Utf8Locale()));
}

char32_t ToLowerRune(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), Utf8Locale()));
}

}  // namespace ferrolo::platform
