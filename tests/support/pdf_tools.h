// Reading PDFs back with the tools printers and users meet them with:
// poppler (pdftotext -bbox, pdfinfo, pdffonts, pdftoppm) and qpdf --check.
#ifndef FERROLO_TESTS_SUPPORT_PDF_TOOLS_H_
#define FERROLO_TESTS_SUPPORT_PDF_TOOLS_H_

#include <ostream>
#include <string>
#include <vector>

#include "support/command.h"
#include "support/temp_dir.h"

namespace ferrolo::testing {

// A word as pdftotext -bbox reports it: its glyph box in points from the
// top-left corner of the page (yMin at the font's ascent, yMax at its
// descent, not at the baseline).
struct PdfWord {
  std::string text;  // UTF-8
  double xMin = 0;
  double yMin = 0;
  double xMax = 0;
  double yMax = 0;
};

// A text run read back through its glyph box: baseline and size follow from
// the box and the font's ascent and descent, in thousandths of the size, as
// poppler takes them from the core fonts' built-in metrics.
struct FontMetrics {
  double ascent;
  double descent;
};
inline constexpr FontMetrics kCourierMetrics{0.629, 0.157};
inline constexpr FontMetrics kTimesMetrics{0.683, 0.217};

// Positions in points from the top-left corner, rounded to 0.01.
struct TextRun {
  std::string text;
  double x = 0;
  double baseline = 0;
  double size = 0;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};
std::ostream& operator<<(std::ostream& os, const TextRun& run);

// Lines of `text` that end with `suffix` (content stream operators).
int CountLinesEndingWith(const std::string& text, const std::string& suffix);


// A PDF document written to a temporary file for the tools to read.
class PdfFile {
 public:
  explicit PdfFile(const std::string& bytes);

  const std::string& path() const { return path_; }
  std::vector<PdfWord> Words() const;         // pdftotext -bbox
  // The words as runs of a font with `metrics`, top to bottom and left to
  // right.
  std::vector<TextRun> Runs(FontMetrics metrics) const;
  // The page size as pdfinfo names it: "612 x 792 pts (letter)".
  std::string PageSize() const;
  CommandResult Info() const;                 // pdfinfo
  CommandResult Fonts() const;                // pdffonts
  CommandResult Check() const;                // qpdf --check
  // The page's content streams uncompressed (qpdf --qdf).
  std::string Content() const;
  // The colour at (x, y) points from the top-left of page 1 rendered at
  // 72 dpi, as "r,g,b".
  std::string PixelAt(int x, int y) const;

 private:
  TempDir dir_;
  std::string path_;
};

}  // namespace ferrolo::testing

#endif  // FERROLO_TESTS_SUPPORT_PDF_TOOLS_H_
