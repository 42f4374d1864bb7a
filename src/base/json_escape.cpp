/*
 * Writes text as a quoted JSON literal, decoding it one code point at a time so that a multibyte
 * character is either copied whole or escaped as a unit. Each invalid byte is consumed alone and
 * becomes one U+FFFD.
 */
#include "base/json_escape.h"

#include "base/text.h"

namespace ferrolo {

void AppendJsonString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const text::Rune r = text::DecodeRune(s, i);
    const char32_t c = r.value;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '<': out += "\\u003c"; break;
      case '>': out += "\\u003e"; break;
      case '&': out += "\\u0026"; break;
      case 0x2028: out += "\\u2028"; break;
      case 0x2029: out += "\\u2029"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else if (r.valid) {
          // Valid characters are copied as their original bytes rather than re-encoded.
          out.append(s.substr(i, r.size));
        } else {
          text::AppendUtf8(out, text::kReplacementChar);
        }
    }
    // r.size is 1 for an invalid byte, so the loop always advances.
    i += r.size;
  }
  out += '"';
}

}  // namespace ferrolo
