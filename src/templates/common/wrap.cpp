// Breaking free text into lines of at most a given number of characters.
#include "base/text.h"
#include "templates/common/boleta_utils.h"

namespace ferrolo::templates::common {
namespace {

// CR LF and lone CR both become LF.
std::string unixBreaks(std::string_view text) {
  return text::ReplaceAll(text::ReplaceAll(text, "\r\n", "\n"), "\r", "\n");
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t lf; (lf = text.find('\n', start)) != std::string_view::npos;
       start = lf + 1) {
    lines.push_back(text.substr(start, lf - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Appends the line cut every `width` code points; invalid bytes come out as
// U+FFFD.
void appendPieces(std::vector<std::string>& out, std::string_view line,
                  std::size_t width) {
  std::string piece;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < line.size();) {
    const text::Rune r = text::DecodeRune(line, pos);
    pos += r.size;
    text::AppendUtf8(piece, r.value);
    if (++count == width) {
      out.push_back(std::move(piece));
      piece.clear();
      count = 0;
    }
  }
  if (count > 0 || line.empty()) out.push_back(std::move(piece));
}

// Words of one line joined by single spaces into lines of at most `width`
// code points; a word longer than a line is cut anywhere.
void appendWordLines(std::vector<std::string>& out, std::string_view line,
                     std::size_t width) {
  const std::vector<std::string_view> words = text::Fields(line);
  if (words.empty()) {
    out.emplace_back();
    return;
  }
  std::string cur;
  std::size_t curCount = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::size_t n = text::RuneCount(words[i]);
    if (i > 0 && curCount + 1 + n <= width) {
      cur += ' ';
      cur += words[i];
      curCount += 1 + n;
      continue;
    }
    if (i > 0) out.push_back(std::move(cur));
    if (n <= width) {
      cur = std::string(words[i]);
      curCount = n;
      continue;
    }
    appendPieces(out, words[i], width);
    cur = std::move(out.back());
    out.pop_back();
    curCount = text::RuneCount(cur);
  }
  out.push_back(std::move(cur));
}

}  // namespace

std::vector<std::string> WrapAnywhere(std::string_view text,
                                      std::int64_t width) {
  const std::string normal = unixBreaks(text);
  if (width <= 0) return {normal};
  std::vector<std::string> out;
  for (const std::string_view line : splitLines(normal)) {
    appendPieces(out, line, static_cast<std::size_t>(width));
  }
  return out;
}

std::vector<std::string> WrapWords(std::string_view text, std::int64_t width) {
  const std::string normal = unixBreaks(text);
  if (width <= 0) return {normal};
  std::vector<std::string> out;
  for (const std::string_view line : splitLines(normal)) {
    appendWordLines(out, line, static_cast<std::size_t>(width));
  }
  return out;
}

}  // namespace ferrolo::templates::common
