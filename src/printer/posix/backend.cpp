// POSIX printing back end: the CUPS scheduler, through libcups. Each task
// talks to the scheduler over its own connection (libcups keeps its default
// connection and last error per thread).
#include "printer/backend.h"

#include <cups/cups.h>

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "platform/fs.h"
#include "printer/discovery.h"

namespace ferrolo::printer {
namespace {

// libcups's last error on this thread. An unreachable scheduler comes as a
// bare system error ("Bad file descriptor"), so that case says what it is.
Error cupsError(std::string_view context) {
  std::string reason = cupsLastErrorString();
  if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
    reason = "no CUPS scheduler answers at " + std::string(cupsServer()) + ": " + reason;
  }
  return Error(std::string(context) + ": " + reason);
}

// Whether the scheduler knows the destination `name`.
Status checkDestination(const std::string& name) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
  if (dest == nullptr) return Fail(cupsError("cups print failed"));
  cupsFreeDests(1, dest);
  return {};
}

}  // namespace

std::string_view backendName() { return "CUPS"; }
std::string_view systemName() { return "linux"; }

Status printWithBackend(const std::string& path, const PrinterConfig& config) {
  Log("printPDFCUPS: printer=" + text::Quote(config.PrinterName) +
      ", copies=" + std::to_string(config.Copies));
  if (config.PrinterName.empty()) return Fail("printer_name is not set");
  if (Status known = checkDestination(config.PrinterName); !known) return known;

  cups_option_t* options = nullptr;
  int count = 0;
  const std::string copies = std::to_string(std::max<std::int64_t>(config.Copies, 1));
  count = cupsAddOption("copies", copies.c_str(), count, &options);
  // The page size of the grid: without it CUPS fits the page to the
  // system's default paper, scaling and shifting every cell.
  if (!config.PaperSize.empty()) {
    count = cupsAddOption("media", config.PaperSize.c_str(), count, &options);
  }
  const std::string title = platform::BaseName(path);
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, config.PrinterName.c_str(),
                                 path.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job == 0) return Fail(cupsError("cups print failed"));
  Log("printPDFCUPS: CUPS accepted job " + std::to_string(job));
  return {};
}

Result<std::vector<std::string>> listBackendPrinters() {
  Log("listing CUPS destinations");
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  // No destinations at all is "not found" for libcups, not a failure.
  if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
      cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
    return Fail(cupsError("cups list printers failed"));
  }
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.emplace_back(dests[i].name);
  cupsFreeDests(count, dests);
  Log("found " + std::to_string(names.size()) + " CUPS destination(s)");
  return uniqueNonEmpty(names);
}

}  // namespace ferrolo::printer
