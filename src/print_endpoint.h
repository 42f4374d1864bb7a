// POST /print: renders the named form with its data and prints it on the
// configured printer, or saves it when the printer is "as_pdf".
#ifndef FERROLO_PRINT_ENDPOINT_H_
#define FERROLO_PRINT_ENDPOINT_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "http.h"
#include "templates/common/job_data.h"

namespace ferrolo {

// At most this much of a request body is read; the rest is left unread.
inline constexpr std::size_t kMaxPrintBodyBytes = 1 << 20;

// The request body: the form's name and its data.
struct printJobRequest {
  std::string Template;
  templates::common::JobData Data;  // an empty object when absent or null
};

// The request body must be one JSON object; its keys are matched to
// "template" and "data" in any letter case (when several match, the last
// in the body wins) and other keys are ignored. A template that is not a
// string, or data that is neither an object nor null, is an error, as is
// anything DecodeJobData refuses.
Result<printJobRequest> decodePrintJobRequest(std::string_view body);

// The answers. Each is written as one compact JSON object with HTML-safe
// escaping, followed by a line feed.
struct printJobResponse {
  int StatusCode = 0;
  std::string Status;  // "printed" or "saved"
  std::string Path;    // left out when empty
};
struct printErrorResponse {
  int StatusCode = 1;
  std::string Message;
};
struct noPrinterSetupResponse {
  int StatusCode = 1;
  std::string Message = "no printer setup choose one of this";
  std::vector<std::string> Printers;
};

std::string encodeJson(const printJobResponse& r);
std::string encodeJson(const printErrorResponse& r);
std::string encodeJson(const noPrinterSetupResponse& r);

// Answers `status` with "Content-Type: application/json" and a
// printErrorResponse carrying `message`.
void writePrintError(HttpResponse& response, int status, std::string_view message);

// The handler of /print, bound to the absolute path of the printer
// configuration file. The file is re-created when missing and loaded again
// for every request; ONDREL_PRINTER_NAME overrides its printer name. Each
// request runs on its own task and may block while printing.
HttpHandler printHandler(std::string configPath);

}  // namespace ferrolo

#endif  // FERROLO_PRINT_ENDPOINT_H_
