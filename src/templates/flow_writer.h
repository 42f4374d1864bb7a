// Flowing text on a PdfDocument: one-line cells and justified paragraphs
// that run down the page from a current position and continue on a new page
// when they reach the bottom margin. Used by documents printed on plain
// paper rather than on stationery.
#ifndef FERROLO_TEMPLATES_FLOW_WRITER_H_
#define FERROLO_TEMPLATES_FLOW_WRITER_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "templates/pdf_writer.h"

namespace ferrolo::templates {

enum class CellAlign { kLeft, kCenter, kRight };

// Space between a cell's edge and left- or right-aligned text, in points.
inline constexpr double kCellMargin = 2.835;

// A line of a paragraph: its text and the extra width given to each space
// to stretch it to the full line (0 for a line that is not stretched).
struct FlowLine {
  std::string text;
  double wordSpace = 0;

  friend bool operator==(const FlowLine&, const FlowLine&) = default;
};

// Breaks `text` into lines no wider than `width` as measured by `measure`
// (the width of a UTF-8 text): at spaces, or inside a word that does not fit
// on a line of its own, where it overflows. Every line that ends at a space
// break gets the word spacing that makes it exactly `width` wide; lines
// broken inside a word and the last line get none. An empty text is one
// empty line.
// Widths add up character by character: the width of a text is the sum of
// the widths of its characters (the core fonts have no kerning here).
using MeasureText = std::function<double(std::string_view)>;
std::vector<FlowLine> justifyLines(std::string_view text, double width,
                                   const MeasureText& measure);

// Writes cells and paragraphs down the pages of `doc`, every one as wide as
// the page less the left and right margins. The document's first page must
// have been added by the caller. A cell or line that would end below the
// page height less the bottom margin goes to the top margin of a new page,
// keeping the current font; nothing else is repeated on the new page.
class FlowWriter {
 public:
  struct Margins {
    double left = 36;
    double top = 36;
    double right = 36;
    double bottom = 36;
  };

  FlowWriter(PdfDocument& doc, Margins margins);

  // Width of every cell and paragraph.
  double textWidth() const;

  double y() const { return y_; }
  // Moves the position to the left margin, `y` points from the top.
  void setY(double y) { y_ = y; }
  // Moves the position down by `gap` points (no page break by itself).
  void skip(double gap) { y_ += gap; }

  void setFont(PdfFont font, double size);

  // One line of text in a box `height` high at the current position: the
  // baseline at half the box height plus 0.3 x the font size below its top,
  // left or right text inset kCellMargin, centred text centred. The position
  // moves below the box.
  void cell(double height, std::string_view text, CellAlign align);

  // A justified paragraph: justifyLines over the text width less twice the
  // cell margin, each line a left-aligned cell `lineHeight` high.
  void paragraph(double lineHeight, std::string_view text);

 private:
  void breakPageFor(double height);
  void line(double height, std::string_view text, double x, double wordSpace);

  PdfDocument& doc_;
  Margins margins_;
  PdfFont font_ = PdfFont::kTimesRoman;
  double fontSize_ = 0;
  double y_;
};

}  // namespace ferrolo::templates

#endif  // FERROLO_TEMPLATES_FLOW_WRITER_H_
