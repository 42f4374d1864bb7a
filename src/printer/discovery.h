// The printers a user may choose from: the pseudo-printer "as_pdf" first,
// then the installed printers.
#ifndef FERROLO_PRINTER_DISCOVERY_H_
#define FERROLO_PRINTER_DISCOVERY_H_

#include <string>
#include <vector>

#include "base/error.h"

namespace ferrolo::printer {

// "as_pdf" followed by this platform's installed printers (PowerShell's
// Get-Printer on Windows, the CUPS destinations elsewhere), trimmed,
// non-empty and without repeats. When the installed printers cannot be
// listed the error is returned and no list at all. Keeps no state.
Result<std::vector<std::string>> ListPrinters();

// The printers PowerShell's Get-Printer reports, one per non-empty output
// line, trimmed and without repeats. Errors: "powershell not found: ..." and
// "powershell Get-Printer failed: <run error>: <trimmed output>".
Result<std::vector<std::string>> listPrintersWindows();

// "as_pdf" followed by `names`, leaving out every name that is "as_pdf" in
// any case once trimmed; then uniqueNonEmpty.
std::vector<std::string> withAsPDF(const std::vector<std::string>& names);

// The texts trimmed, without empty ones and without exact repeats, the
// first occurrence kept in place.
std::vector<std::string> uniqueNonEmpty(const std::vector<std::string>& texts);

}  // namespace ferrolo::printer

#endif  // FERROLO_PRINTER_DISCOVERY_H_
