#include "templates/flow_writer.h"

#include "base/text.h"

namespace ferrolo::templates {
namespace {

// Bytes of the longest start of `word` that fits in `width`, and at least
// one character, so that every line makes progress.
std::size_t overflowCut(std::string_view word, double width,
                        const MeasureText& measure) {
  std::size_t cut = 0;
  double used = 0;
  while (cut < word.size()) {
    const std::size_t size = text::DecodeRune(word, cut).size;
    used += measure(word.substr(cut, size));
    if (used > width) break;
    cut += size;
  }
  return cut > 0 ? cut : text::DecodeRune(word, 0).size;
}

// End of the word that starts at `pos`: the next space or the end.
std::size_t wordEnd(std::string_view text, std::size_t pos) {
  const std::size_t end = text.find(' ', pos);
  return end == std::string_view::npos ? text.size() : end;
}

}  // namespace

std::vector<FlowLine> justifyLines(std::string_view text, double width,
                                   const MeasureText& measure) {
  std::vector<FlowLine> lines;
  const double space = measure(" ");
  std::size_t start = 0;
  while (true) {
    std::size_t end = wordEnd(text, start);
    double used = measure(text.substr(start, end - start));
    if (used > width && end > start) {
      const std::size_t cut = overflowCut(text.substr(start, end - start),
                                          width, measure);
      lines.push_back({std::string(text.substr(start, cut)), 0});
      start += cut;
      continue;
    }
    int spaces = 0;  // spaces inside the line, each widened when justified
    while (end < text.size()) {
      const std::size_t next = wordEnd(text, end + 1);
      const double wider =
          used + space + measure(text.substr(end + 1, next - end - 1));
      if (wider > width) break;
      used = wider;
      end = next;
      ++spaces;
    }
    std::string line(text.substr(start, end - start));
    if (end >= text.size()) {
      lines.push_back({std::move(line), 0});
      return lines;
    }
    lines.push_back({std::move(line), spaces > 0 ? (width - used) / spaces : 0});
    start = end + 1;  // the space the line broke at is not printed
  }
}

FlowWriter::FlowWriter(PdfDocument& doc, Margins margins)
    : doc_(doc), margins_(margins), y_(margins.top) {}

double FlowWriter::textWidth() const {
  return doc_.pageWidth() - margins_.left - margins_.right;
}

void FlowWriter::setFont(PdfFont font, double size) {
  font_ = font;
  fontSize_ = size;
  doc_.setFont(font, size);
}

void FlowWriter::cell(double height, std::string_view text, CellAlign align) {
  double x = margins_.left + kCellMargin;
  if (align != CellAlign::kLeft) {
    const double free = textWidth() - doc_.textWidth(text);
    x = margins_.left +
        (align == CellAlign::kCenter ? free / 2 : free - kCellMargin);
  }
  line(height, text, x, 0);
}

void FlowWriter::paragraph(double lineHeight, std::string_view text) {
  const auto measure = [this](std::string_view s) {
    return doc_.textWidth(s);
  };
  for (const FlowLine& l :
       justifyLines(text, textWidth() - 2 * kCellMargin, measure)) {
    line(lineHeight, l.text, margins_.left + kCellMargin, l.wordSpace);
  }
}

// Writes one line of a box `height` high at the position, on a new page when
// the box would end below the bottom margin, and moves below the box.
void FlowWriter::line(double height, std::string_view text, double x,
                      double wordSpace) {
  breakPageFor(height);
  doc_.setWordSpace(wordSpace);
  doc_.text(x, y_ + height / 2 + 0.3 * fontSize_, text);
  y_ += height;
}

void FlowWriter::breakPageFor(double height) {
  if (y_ + height <= doc_.pageHeight() - margins_.bottom) return;
  doc_.addPage();
  if (fontSize_ > 0) doc_.setFont(font_, fontSize_);
  y_ = margins_.top;
}

}  // namespace ferrolo::templates
