// Reading PDFs back with the tools printers and users meet them with:
// poppler (pdftotext -bbox, pdfinfo, pdffonts, pdftoppm) and qpdf --check.
#ifndef FERROLO_TESTS_SUPPORT_PDF_TOOLS_H_
#define FERROLO_TESTS_SUPPORT_PDF_TOOLS_H_

#include <string>
#include <vector>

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

// The output and exit status of a shell command, standard error included.
struct CommandResult {
  std::string output;
  int status = -1;
};
CommandResult RunCommand(const std::string& command);

// A PDF document written to a temporary file for the tools to read.
class PdfFile {
 public:
  explicit PdfFile(const std::string& bytes);

  const std::string& path() const { return path_; }
  std::vector<PdfWord> Words() const;         // pdftotext -bbox, page order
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
