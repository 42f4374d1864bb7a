// Windows printing back end: installed PDF viewers or PowerShell.
#include "printer/backend.h"

#include "printer/discovery.h"
#include "printer/pdf_print.h"

namespace ferrolo::printer {

std::string_view backendName() { return "Windows"; }
std::string_view systemName() { return "windows"; }

Status printWithBackend(const std::string& path, const PrinterConfig& config) {
  return printPDFWindows(path, config);
}

Result<std::vector<std::string>> listBackendPrinters() {
  return listPrintersWindows();
}

}  // namespace ferrolo::printer
