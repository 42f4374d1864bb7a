/*
 * Decodes UTF-8 forward one code point at a time through DecodeRune, which every other function
 * here builds on. Trimming, field splitting, case mapping, case-insensitive comparison and quoting
 * all walk the string this way. An invalid byte always advances by exactly one, and each caller
 * decides whether to keep it, escape it or replace it.
 */
#include "base/text.h"

#include <cstdio>

#include "platform/unicode.h"

namespace ferrolo::text {

Rune DecodeRune(std::string_view s, std::size_t pos) {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(s[pos + i]);
  };
  const std::size_t left = s.size() - pos;
  // Callers must pass pos < s.size(); the first byte is read without a bounds check.
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return {b0, 1, true};
  const Rune bad{kReplacementChar, 1, false};
  std::size_t need;
  char32_t value;
  char32_t min;
  // Lead bytes 0xC0 and 0xC1 are refused because they can only begin overlong forms of ASCII, and
  // 0xF5 and above would exceed U+10FFFF.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 2, value = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 3, value = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 4, value = b0 & 0x07, min = 0x10000;
  } else {
    return bad;
  }
  // A sequence cut off by the end of the input is invalid, and only its first byte is consumed.
  if (left < need) return bad;
  for (std::size_t i = 1; i < need; ++i) {
    const unsigned char b = byte(i);
    if ((b & 0xC0) != 0x80) return bad;
    // Example: é is C3 A9; 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    value = (value << 6) | (b & 0x3F);
  }
  // Rejects overlong forms (E0 80 80 decodes to 0, below the 0x800 minimum for three bytes), F4
  // sequences above U+10FFFF, and UTF-16 surrogates.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return bad;
  return {value, need, true};
}

void AppendUtf8(std::string& out, char32_t c) {
  // Values that UTF-8 cannot carry are written as U+FFFD, so the output is always valid UTF-8.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementChar;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::size_t RuneCount(std::string_view s) {
  std::size_t n = 0;
  // An invalid byte has size 1, so it counts as one character.
  for (std::size_t i = 0; i < s.size(); i += DecodeRune(s, i).size) ++n;
  return n;
}

bool IsSpace(char32_t c) {
  switch (c) {
    case '\t': case '\n': case '\v': case '\f': case '\r': case ' ':
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      // U+2000 to U+200A are the fixed-width spaces of the General Punctuation block.
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view TrimSpace(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    const Rune r = DecodeRune(s, begin);
    // An invalid byte is never treated as space, so it stops the trim.
    if (!r.valid || !IsSpace(r.value)) break;
    begin += r.size;
  }
  // Scan forward to find where the trailing run of space begins, since UTF-8
  // cannot be decoded backwards reliably when it holds invalid bytes.
  std::size_t end = begin;
  for (std::size_t i = begin; i < s.size();) {
    const Rune r = DecodeRune(s, i);
    i += r.size;
    // end moves past each non-space character, so after the loop it marks the end of the last one:
    // for "  a b  " begin is 2 and end is 5, giving "a b". Input that is all space gives begin
    // equal to size, hence an empty result.
    if (!r.valid || !IsSpace(r.value)) end = i;
  }
  return s.substr(begin, end - begin);
}

std::vector<std::string_view> Fields(std::string_view s) {
  std::vector<std::string_view> fields;
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i < s.size();) {
    const Rune r = DecodeRune(s, i);
    const bool space = r.valid && IsSpace(r.value);
    // start is npos between fields; a space closes the open field and a non-space opens one.
    // Invalid bytes count as non-space and stay inside fields.
    if (space && start != std::string_view::npos) {
      fields.push_back(s.substr(start, i - start));
      start = std::string_view::npos;
    } else if (!space && start == std::string_view::npos) {
      start = i;
    }
    i += r.size;
  }
  // A field that runs to the end of the input has no following space to close it.
  if (start != std::string_view::npos) fields.push_back(s.substr(start));
  return fields;
}

namespace {

template <typename Map>
std::string MapRunes(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Rune r = DecodeRune(s, i);
    // An invalid byte is copied as the one raw byte, so non-UTF-8 input passes through unchanged.
    if (r.valid) {
      AppendUtf8(out, map(r.value));
    } else {
      out += s[i];
    }
    i += r.size;
  }
  return out;
}

}  // namespace

std::string ToUpper(std::string_view s) {
  return MapRunes(s, platform::ToUpperRune);
}

std::string ToLower(std::string_view s) {
  return MapRunes(s, platform::ToLowerRune);
}

bool EqualFold(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const Rune ra = DecodeRune(a, i);
    const Rune rb = DecodeRune(b, j);
    // A valid character never equals an invalid byte, and two invalid bytes must match exactly.
    if (ra.valid != rb.valid) return false;
    if (!ra.valid) {
      if (a[i] != b[j]) return false;
    } else if (ra.value != rb.value &&
               platform::ToLowerRune(platform::ToUpperRune(ra.value)) !=
                   platform::ToLowerRune(platform::ToUpperRune(rb.value))) {
      return false;
    }
    i += ra.size;
    j += rb.size;
  }
  // Both strings must be used up, so when one is a proper prefix of the other the result is false.
  return i == a.size() && j == b.size();
}

std::string Quote(std::string_view s) {
  std::string out = "\"";
  char buf[16];
  for (std::size_t i = 0; i < s.size();) {
    const Rune r = DecodeRune(s, i);
    const char32_t c = r.value;
    // An invalid byte prints as \x and two hex digits: byte 0xFF gives \xff.
    if (!r.valid) {
      std::snprintf(buf, sizeof buf, "\\x%02x",
                    static_cast<unsigned char>(s[i]));
      out += buf;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\a') { out += "\\a";
    } else if (c == '\b') { out += "\\b";
    } else if (c == '\f') { out += "\\f";
    } else if (c == '\n') { out += "\\n";
    } else if (c == '\r') { out += "\\r";
    } else if (c == '\t') { out += "\\t";
    } else if (c == '\v') { out += "\\v";
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c));
      out += buf;
    } else if ((c >= 0x80 && (c < 0xA0 || IsSpace(c))) || c == 0xAD ||
               c == 0xFEFF || c == 0xFFFE || c == 0xFFFF) {
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    } else {
      out.append(s.substr(i, r.size));
    }
    i += r.size;
  }
  out += '"';
  return out;
}

std::string ReplaceAll(std::string_view s, std::string_view from,
                       std::string_view to) {
  std::string out;
  std::size_t pos = 0;
  // from must be non-empty, since pos advances only by its length. The search resumes past each
  // match, so matches never overlap: replacing "aa" in "aaa" by "b" gives "ba".
  for (std::size_t hit; (hit = s.find(from, pos)) != std::string_view::npos;
       pos = hit + from.size()) {
    out.append(s.substr(pos, hit - pos));
    out.append(to);
  }
  out.append(s.substr(pos));
  return out;
}

}  // namespace ferrolo::text
