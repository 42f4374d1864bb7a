/*
 * Serves the print endpoint. A request must be a POST; then the printer configuration is
 * re-created if needed and reloaded, and when no printer is named the client gets the list of
 * installed printers instead. Otherwise the body, capped at kMaxPrintBodyBytes, is decoded into a
 * template name and data, the template is rendered to a PDF, and the PDF is either printed or, for
 * the printer name "as_pdf", saved to disk. Each stage writes its own JSON error answer and logs
 * the cause, so handlePrint just returns when a stage comes back empty. Top-level keys match
 * case-insensitively, and ties are settled by re-reading the body's key order.
 */
#include "print_endpoint.h"

#include <optional>
#include <utility>

#include "base/json_escape.h"
#include "base/log.h"
#include "base/text.h"
#include "notify_printing.h"
#include "printer/config.h"
#include "printer/discovery.h"
#include "printer/pdf_print.h"
#include "startup.h"
#include "templates/pdf.h"

namespace ferrolo {
namespace {

using templates::common::JobData;

// The printer name that means save instead of print; compared exactly, so letter case matters.
constexpr std::string_view kPseudoPrinter = "as_pdf";

// "a number", "a list"... for the decoding errors in the log.
std::string describe(const JobData& value) {
  // Every type not listed, the number kinds among them, reads as "a number".
  switch (value.type()) {
    case JobData::value_t::object: return "an object";
    case JobData::value_t::array: return "a list";
    case JobData::value_t::string: return "a string";
    case JobData::value_t::boolean: return "a boolean";
    case JobData::value_t::null: return "null";
    default: return "a number";
  }
}

// The keys of the body's top-level object in the order written. The decoded
// tree keeps its keys sorted, so when keys differing only in letter case
// compete for one field, the body itself tells which came last.
class TopLevelKeys : public nlohmann::json_sax<JobData> {
 public:
  // Filled only by key events at depth 1, inside the outermost object; repeated keys are kept,
  // each at the place it was written.
  std::vector<std::string> keys;

  bool key(string_t& k) override {
    if (depth_ == 1) keys.push_back(k);
    return true;
  }
  // Depth rises on each object or array start and falls on each end, so in {"a":{"b":1}} "a"
  // arrives at depth 1 and "b" at depth 2 and is skipped.
  bool start_object(std::size_t) override { return ++depth_, true; }
  bool start_array(std::size_t) override { return ++depth_, true; }
  bool end_object() override { return --depth_, true; }
  bool end_array() override { return --depth_, true; }
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  // Returning false stops the walk at the first syntax error, keeping the keys gathered so far.
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // Nesting level of the current position; 0 outside any value.
  std::size_t depth_ = 0;
};

// The member of `object` whose key is `field` in any letter case; when
// several keys match, the one written last in `body`. Null when none does.
// Every matching member must pass `valid`, as each of them is decoded.
Result<JobData*> findField(JobData& object, std::string_view body,
                                 std::string_view field,
                                 bool (*valid)(const JobData&),
                                 std::string_view expected) {
  // Every member matching field is type-checked before one is chosen, so a bad value under any
  // spelling fails the request even when another spelling would win.
  std::vector<std::string_view> matches;
  for (auto member = object.begin(); member != object.end(); ++member) {
    const std::string& key = member.key();
    if (!text::EqualFold(key, field)) continue;
    if (!valid(member.value())) {
      return Fail(text::Quote(key) + " is " + describe(member.value()) +
                  ", not " + std::string(expected));
    }
    matches.push_back(key);
  }
  // No match gives success with a null pointer, which callers treat like an absent key.
  if (matches.empty()) return nullptr;
  std::string_view last = matches.front();
  // The body is walked again only when spellings compete: for {"Data":{},"data":{}} the walk lists
  // "Data" then "data", so last ends as "data".
  if (matches.size() > 1) {
    TopLevelKeys order;
    JobData::sax_parse(body, &order);
    for (const std::string& key : order.keys) {
      if (text::EqualFold(key, field)) last = key;
    }
  }
  // find needs the exact spelling, which the tree holds because both lists come from the same
  // body.
  return &*object.find(std::string(last));
}

// A null leaves a field as it was, as for an absent key.
bool isStringOrNull(const JobData& v) { return v.is_string() || v.is_null(); }
bool isObjectOrNull(const JobData& v) { return v.is_object() || v.is_null(); }

// Every JSON answer of this endpoint sets type, status and body through here.
void writeJson(HttpResponse& response, int status, std::string body) {
  response.SetHeader("Content-Type", "application/json");
  response.status = status;
  response.body = std::move(body);
}

}  // namespace

Result<printJobRequest> decodePrintJobRequest(std::string_view body) {
  Result<JobData> tree = templates::common::DecodeJobData(body);
  if (!tree) return Fail(tree.error());
  printJobRequest request;
  // Starts as an empty object, so a missing or null data field still yields an object.
  request.Data = JobData::object();
  if (tree->is_null()) return request;  // a null body is an empty request
  if (!tree->is_object()) {
    return Fail("the request is " + describe(*tree) + ", not an object");
  }
  // Both fields are checked before either is moved out, so an error in data leaves the tree
  // untouched.
  Result<JobData*> name = findField(*tree, body, "template", isStringOrNull, "a string");
  if (!name) return Fail(name.error());
  Result<JobData*> data = findField(*tree, body, "data", isObjectOrNull, "an object");
  if (!data) return Fail(data.error());

  // Moved out of the tree: the data may be most of a 1 MiB body.
  if (*name && (*name)->is_string()) {
    // get_ref gives the string stored in the tree, so it is moved rather than copied; a null
    // template leaves Template empty, which readPrintJob then rejects.
    request.Template = std::move((*name)->get_ref<std::string&>());
  }
  if (*data && (*data)->is_object()) request.Data = std::move(**data);
  return request;
}

std::string encodeJson(const printJobResponse& r) {
  // Fields go out in a fixed order, so {0, "printed", ""} gives
  // {"statuscode":0,"status":"printed"} and a line feed, the empty Path left out.
  std::string out = "{\"statuscode\":" + std::to_string(r.StatusCode) + ",\"status\":";
  AppendJsonString(out, r.Status);
  if (!r.Path.empty()) {
    out += ",\"path\":";
    AppendJsonString(out, r.Path);
  }
  return out + "}\n";
}

std::string encodeJson(const printErrorResponse& r) {
  std::string out = "{\"statuscode\":" + std::to_string(r.StatusCode) + ",\"message\":";
  AppendJsonString(out, r.Message);
  return out + "}\n";
}

std::string encodeJson(const noPrinterSetupResponse& r) {
  std::string out = "{\"statuscode\":" + std::to_string(r.StatusCode) + ",\"message\":";
  AppendJsonString(out, r.Message);
  out += ",\"printers\":[";
  for (std::size_t i = 0; i < r.Printers.size(); ++i) {
    // A comma goes before each name after the first, so an empty list gives "printers":[].
    if (i > 0) out += ',';
    AppendJsonString(out, r.Printers[i]);
  }
  return out + "]}\n";
}

void writePrintError(HttpResponse& response, int status, std::string_view message) {
  // StatusCode 1 marks failure in the body whatever the HTTP status.
  writeJson(response, status, encodeJson(printErrorResponse{1, std::string(message)}));
}

namespace {

// Steps 3 to 6 of a job: the configuration file re-created when missing,
// loaded afresh and the printer overridden from the environment. Answers
// and returns nothing on failure.
std::optional<printer::PrinterConfig> loadPrinterConfig(
    const std::string& configPath, HttpResponse& response) {
  if (Status ensured = ensurePrinterConfigFile(configPath); !ensured) {
    writePrintError(response, 500, "failed to prepare printer config");
    Log("failed to ensure printer config file: " + ensured.error().message());
    return std::nullopt;
  }
  Result<printer::PrinterConfig> config = printer::LoadConfig(configPath);
  if (!config) {
    // A not-found error gets its own message; any other load error a general one.
    if (config.error().IsNotFound()) {
      writePrintError(response, 500, "no printer config file found");
      Log("printer config file not found: " + configPath);
    } else {
      writePrintError(response, 500, "failed to load printer config");
      Log("failed to load printer config: " + config.error().message());
    }
    return std::nullopt;
  }
  // Applied after loading, so the environment wins over the file on every request.
  applyPrinterOverride(*config);
  return std::move(*config);
}

// No printer configured: the client gets the printers to choose from.
void answerNoPrinter(HttpResponse& response) {
  Result<std::vector<std::string>> printers = printer::ListPrinters();
  if (!printers) {
    writePrintError(response, 500, "failed to list printers");
    Log("failed to list printers: " + printers.error().message());
    return;
  }
  // Counted before the list is moved into the answer.
  const std::size_t count = printers->size();
  // The designated initializer keeps the default StatusCode 1 and message, and the answer is a
  // 400.
  writeJson(response, 400, encodeJson(noPrinterSetupResponse{.Printers = std::move(*printers)}));
  Log("no printer configured, returning available printers: " + std::to_string(count));
}

// Steps 8 to 12: the body read (at most 1 MiB) and decoded.
std::optional<printJobRequest> readPrintJob(const HttpRequest& request,
                                            HttpResponse& response) {
  Result<std::string> body = request.ReadBody(kMaxPrintBodyBytes);
  if (!body) {
    writePrintError(response, 400, "failed to read request body");
    Log("failed to read request body: " + body.error().message());
    return std::nullopt;
  }
  Log("read request body: " + std::to_string(body->size()) + " bytes");
  Result<printJobRequest> job = decodePrintJobRequest(*body);
  if (!job) {
    // Every decode failure, type mismatches included, is answered as "invalid json"; the detail
    // goes only to the log.
    writePrintError(response, 400, "invalid json");
    Log("failed to unmarshal request: " + job.error().message());
    return std::nullopt;
  }
  // An empty template covers an absent key, a null value and an empty string alike.
  if (job->Template.empty()) {
    writePrintError(response, 400, "template is required");
    Log("template is required");
    return std::nullopt;
  }
  return std::move(*job);
}

void savePrintJob(std::string_view pdf, HttpResponse& response) {
  Log("as_pdf mode: saving PDF to disk");
  Result<std::string> path = printer::SavePDF(pdf);
  if (!path) {
    writePrintError(response, 500, "failed to save pdf");
    Log("failed to save pdf: " + path.error().message());
    return;
  }
  Log("saved PDF to: " + *path);
  // The path SavePDF chose is returned in the answer's path field.
  writeJson(response, 200, encodeJson(printJobResponse{0, "saved", *path}));
}

void printJob(std::string_view pdf, const printer::PrinterConfig& config,
              HttpResponse& response) {
  Log("sending PDF to printer: " + config.PrinterName);
  // The notice goes out before printing, so it shows even when printing then fails.
  notifyPrinting(config.PrinterName);
  if (Status printed = printer::PrintPDF(pdf, config); !printed) {
    writePrintError(response, 500, "print job failed");
    Log("print job failed: " + printed.error().message());
    return;
  }
  Log("print job completed successfully");
  writeJson(response, 200, encodeJson(printJobResponse{0, "printed", ""}));
}

void handlePrint(const std::string& configPath, const HttpRequest& request,
                 HttpResponse& response) {
  Log("received print request from " + request.remote_address);
  if (request.method != "POST") {
    // Other methods get a 405 with an empty body and no content type.
    response.status = 405;
    Log("method not allowed: " + request.method);
    return;
  }
  std::optional<printer::PrinterConfig> config = loadPrinterConfig(configPath, response);
  // loadPrinterConfig has already written the error answer.
  if (!config) return;
  // Only a name of zero length counts as unset; blanks are a printer name.
  if (config->PrinterName.empty()) return answerNoPrinter(response);
  std::optional<printJobRequest> job = readPrintJob(request, response);
  if (!job) return;
  Log("print job: template=" + text::Quote(job->Template) +
      ", printer=" + text::Quote(config->PrinterName));
  // Every render failure is answered 400 "unknown template" whatever its cause; the cause goes
  // only to the log.
  Result<std::string> pdf = templates::RenderPDF(job->Template, job->Data, *config);
  if (!pdf) {
    writePrintError(response, 400, "unknown template");
    Log("failed to render PDF template=" + text::Quote(job->Template) + ": " +
        pdf.error().message());
    return;
  }
  Log("rendered PDF: " + std::to_string(pdf->size()) + " bytes");
  // The pseudo printer is checked only after rendering, so a bad template fails the same way in
  // both modes.
  if (config->PrinterName == kPseudoPrinter) return savePrintJob(*pdf, response);
  printJob(*pdf, *config, response);
}

}  // namespace

HttpHandler printHandler(std::string configPath) {
  // The path is moved into the lambda, so every request handled by it uses the same path and no
  // other state is kept between requests.
  return [configPath = std::move(configPath)](const HttpRequest& request,
                                              HttpResponse& response) {
    handlePrint(configPath, request, response);
  };
}

}  // namespace ferrolo
