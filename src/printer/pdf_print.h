// Output of a rendered PDF: saved into the output folder, or handed to a
// printing program through a temporary file.
#ifndef FERROLO_PRINTER_PDF_PRINT_H_
#define FERROLO_PRINTER_PDF_PRINT_H_

#include <string>
#include <string_view>

#include "base/error.h"
#include "printer/config.h"

namespace ferrolo::printer {

// The folder saved PDFs go to (and relative log paths are resolved
// against): the trimmed ONDREL_PDF_OUTPUT_DIR when not empty, used as it
// stands; else the working folder; else the system temporary folder.
std::string outputDir();

// Saves `pdf` as a new "ondrel-<random>.pdf" in outputDir() and returns its
// path (relative when the folder is). The folder is never created: when it
// is missing the creation error is returned. A file that cannot be written
// or closed is removed.
Result<std::string> SavePDF(std::string_view pdf);

// Writes `pdf` to a new "ondrel-<random>.pdf" in the temporary folder and
// hands it to this platform's printing back end for the printer and copies
// of `config`. On success the file is removed in the background after
// tempFileRemover()'s delay (the program may still be reading it); on
// failure it is removed at once.
Status PrintPDF(std::string_view pdf, PrinterConfig config);

// The Windows back end: prints the file at `path` with SumatraPDF, else
// Adobe Reader / Acrobat (one launch per copy), else PowerShell's PrintTo
// verb. Success means a program was started that may still be reading the
// file. Portable code over platform::process; PrintPDF uses it on Windows.
Status printPDFWindows(const std::string& path, const PrinterConfig& config);

// The SumatraPDF executable: ONDREL_SUMATRA_PDF when something exists
// there, else "SumatraPDF.exe" on PATH, else its usual install locations;
// an empty text when none is found.
std::string findSumatraPDF();

// The Adobe Reader or Acrobat executable: ONDREL_ADOBE_PDF when something
// exists there, else "AcroRd32.exe" or "Acrobat.exe" on PATH, else the ten
// usual install locations in order; an empty text when none is found.
std::string findAdobePDF();

}  // namespace ferrolo::printer

#endif  // FERROLO_PRINTER_PDF_PRINT_H_
