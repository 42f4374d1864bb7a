// The printing back end of this platform: Windows programs on Windows, CUPS
// elsewhere. Each platform folder (printer/posix, printer/win) implements
// these; PrintPDF and ListPrinters call them.
#ifndef FERROLO_PRINTER_BACKEND_H_
#define FERROLO_PRINTER_BACKEND_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "printer/config.h"

namespace ferrolo::printer {

// The back end's name in the log: "using <name> PDF printing backend".
std::string_view backendName();

// The operating system's name in the log: "listing printers on <name>".
std::string_view systemName();

// Hands the PDF file at `path` to the printer of `config`. Success means
// the document was accepted; the file may still be read afterwards.
Status printWithBackend(const std::string& path, const PrinterConfig& config);

// The names of the installed printers, trimmed, non-empty, without repeats.
Result<std::vector<std::string>> listBackendPrinters();

}  // namespace ferrolo::printer

#endif  // FERROLO_PRINTER_BACKEND_H_
