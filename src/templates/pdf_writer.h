// The PDF writer every document is drawn with: the grid forms and the
// flowing documents alike. A thin layer over libharu that fixes what all our
// documents share: named paper sizes, the core fonts Courier and Times in
// Windows-1252 encoding, compressed streams, images flattened onto white (no
// transparency: print filters rasterise whole pages that carry it), and
// positions in points from the top-left corner of the page.
#ifndef FERROLO_TEMPLATES_PDF_WRITER_H_
#define FERROLO_TEMPLATES_PDF_WRITER_H_

#include <memory>
#include <string>
#include <string_view>

#include "base/error.h"

namespace ferrolo::templates {

// A paper the writer knows, portrait, in points.
struct PaperSize {
  std::string_view name;
  double width;
  double height;
};

// The paper named `name`, compared without regard to case (A1-A6, Letter,
// Legal, Tabloid); the empty name is A4. Any other name fails with
// "unknown page size <name in lower case>".
Result<PaperSize> findPaperSize(std::string_view name);

enum class PdfFont { kCourier, kTimesRoman, kTimesBold };

// One document being written. The first failure (an unknown paper, a
// libharu error) is kept: every later drawing call does nothing and write()
// returns that failure, so a caller draws without checking each step.
// Texts are UTF-8 and are converted with toWindows1252 before they are
// measured or written. Text runs share one text object, and the font and
// word spacing are written only when they change.
class PdfDocument {
 public:
  // A document whose pages are of the paper named `paper` (findPaperSize).
  explicit PdfDocument(std::string_view paper);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Page size in points; 0 when the paper is unknown.
  double pageWidth() const;
  double pageHeight() const;

  // Starts a new page; the drawing calls below apply to it. A new page has
  // no font until setFont, and a word spacing of 0.
  void addPage();

  void setFont(PdfFont font, double size);

  // Extra space added to each space character of later texts (justifying).
  void setWordSpace(double points);

  // Writes `utf8` as one run, its left edge at `x` and its baseline at
  // `baseline` points from the top; no wrapping or clipping.
  void text(double x, double baseline, std::string_view utf8);

  // Width of `utf8` in the current font and size, word spacing excluded;
  // 0 before any font is set.
  double textWidth(std::string_view utf8) const;

  // Places a PNG image with its top-left corner at x, y, `width` wide and
  // `height` high, or as high as its proportions give when `height` is 0.
  // Transparent pixels are laid onto white. An image that cannot be read is
  // returned as an error and leaves the document usable; nothing is drawn
  // when the document has already failed.
  Status drawPng(std::string_view png, double x, double y, double width,
                 double height = 0);

  // The whole document, or the first failure; never partial bytes.
  Result<std::string> write();

 private:
  struct State;  // the libharu document and what has been written to it
  std::unique_ptr<State> state_;
};

}  // namespace ferrolo::templates

#endif  // FERROLO_TEMPLATES_PDF_WRITER_H_
