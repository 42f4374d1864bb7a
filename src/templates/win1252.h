// The single-byte encoding in which the PDF core fonts are declared.
#ifndef FERROLO_TEMPLATES_WIN1252_H_
#define FERROLO_TEMPLATES_WIN1252_H_

#include <string>
#include <string_view>

namespace ferrolo::templates {

// Converts UTF-8 text to Windows-1252 bytes: characters below 128 stay as
// they are, every character the code page has becomes its byte ("€" is
// 0x80, "ñ" 0xF1), and every other character and every invalid UTF-8
// sequence becomes ".".
std::string toWindows1252(std::string_view utf8);

}  // namespace ferrolo::templates

#endif  // FERROLO_TEMPLATES_WIN1252_H_
