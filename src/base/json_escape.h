// JSON string escaping that is safe to embed in HTML.
//
// Standard JSON escaping (quote, backslash, control characters; those
// without a short form as \u00XX) plus "<", ">", "&" as \u003c, \u003e,
// \u0026 and U+2028, U+2029 as \u2028, \u2029. Bytes that are not valid
// UTF-8 become U+FFFD. Used by the configuration file and every HTTP answer.
#ifndef FERROLO_BASE_JSON_ESCAPE_H_
#define FERROLO_BASE_JSON_ESCAPE_H_

#include <string>
#include <string_view>

namespace ferrolo {

// Appends `s` as a quoted JSON string.
void AppendJsonString(std::string& out, std::string_view s);

inline std::string JsonString(std::string_view s) {
  std::string out;
  AppendJsonString(out, s);
  return out;
}

}  // namespace ferrolo

#endif  // FERROLO_BASE_JSON_ESCAPE_H_
