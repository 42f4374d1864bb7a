/*
 * Builds the printer list offered to users. ListPrinters asks the platform back end for the
 * installed printers and passes them through withAsPDF, which puts as_pdf first and drops repeats
 * through uniqueNonEmpty. A back-end error is passed through unchanged. listPrintersWindows is the
 * Windows source and splits PowerShell's output into lines.
 */
#include "printer/discovery.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "printer/backend.h"
#include "printer/powershell.h"

namespace ferrolo::printer {
namespace {

constexpr std::string_view kAsPDF = "as_pdf";

}  // namespace

Result<std::vector<std::string>> ListPrinters() {
  Log("listing printers on " + std::string(systemName()));
  Result<std::vector<std::string>> names = listBackendPrinters();
  if (!names) return names;
  return withAsPDF(*names);
}

Result<std::vector<std::string>> listPrintersWindows() {
  Log("listing Windows printers via PowerShell Get-Printer");
  Result<std::string> output = runPowerShell(
      "Get-Printer", "Get-Printer | Select-Object -ExpandProperty Name");
  if (!output) return Fail(output.error());
  std::vector<std::string> names;
  std::string_view rest = *output;
  while (!rest.empty()) {
    // With no newline left, find gives npos and end becomes the rest's size. The min below then
    // empties rest without overflowing.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    // Trimming also takes off the carriage return of Windows line ends.
    const std::string_view line = text::TrimSpace(rest.substr(0, end));
    if (!line.empty()) names.emplace_back(line);
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  Log("found " + std::to_string(names.size()) + " Windows printer(s)");
  return uniqueNonEmpty(names);
}

std::vector<std::string> withAsPDF(const std::vector<std::string>& names) {
  std::vector<std::string> list{std::string(kAsPDF)};
  for (const std::string& name : names) {
    // The match is case-insensitive here but exact in uniqueNonEmpty. From HP, hp and as_PDF the
    // result is as_pdf, HP, hp.
    if (!text::EqualFold(text::TrimSpace(name), kAsPDF)) list.push_back(name);
  }
  return uniqueNonEmpty(list);
}

std::vector<std::string> uniqueNonEmpty(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  for (const std::string& t : texts) {
    const std::string_view trimmed = text::TrimSpace(t);
    // The lookup is linear, so the cost grows with the square of the list's length.
    if (trimmed.empty() || std::find(out.begin(), out.end(), trimmed) != out.end()) {
      continue;
    }
    out.emplace_back(trimmed);
  }
  return out;
}

}  // namespace ferrolo::printer
