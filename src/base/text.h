// UTF-8 text helpers used across the program: decoding code points, Unicode
// white space, case mapping and the quoted form of texts in log lines.
#ifndef FERROLO_BASE_TEXT_H_
#define FERROLO_BASE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ferrolo::text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// One decoded code point and the number of bytes it took. An invalid or
// truncated sequence decodes as kReplacementChar with size 1, so every byte
// of the input is consumed exactly once.
struct Rune {
  char32_t value;
  std::size_t size;
  bool valid;
};
Rune DecodeRune(std::string_view s, std::size_t pos);

void AppendUtf8(std::string& out, char32_t c);

// Number of characters, counting each invalid byte as one.
std::size_t RuneCount(std::string_view s);

// Unicode white space: tab, line feed, vertical tab, form feed, carriage
// return, space, U+0085, U+00A0 and the separators of category Z.
bool IsSpace(char32_t c);

std::string_view TrimSpace(std::string_view s);

// Splits at runs of white space; leading and trailing space yield nothing.
std::vector<std::string_view> Fields(std::string_view s);

// Simple (one-to-one) Unicode case mapping of every character; invalid
// bytes are copied unchanged.
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);

// Case-insensitive equality under simple case folding.
bool EqualFold(std::string_view a, std::string_view b);

// The text in double quotes with backslash escapes for quotes, backslashes,
// control characters and invalid bytes, as log lines print "%q".
std::string Quote(std::string_view s);

// Replaces every occurrence of `from` (non-empty) by `to`.
std::string ReplaceAll(std::string_view s, std::string_view from,
                       std::string_view to);

}  // namespace ferrolo::text

#endif  // FERROLO_BASE_TEXT_H_
