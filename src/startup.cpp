/*
 * Startup helpers choose the run mode from the environment, send the log to a file, make sure the
 * printer configuration file exists and apply an environment override of the printer name. They
 * also report startup errors and answer liveness checks. Functions that create files first call
 * ensureParentDir to create any missing folders. A relative log path is resolved against the
 * printer output folder. Failures come back as Status values built with Fail.
 */
#include "startup.h"

#include <filesystem>

#include "base/log.h"
#include "base/text.h"
#include "platform/dialogs.h"
#include "platform/env.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "printer/config.h"
#include "printer/pdf_print.h"

namespace ferrolo {
namespace {

// The version comes from the FERROLO_VERSION macro. getAppVersion trims it and falls back to "dev"
// when it is blank.
constexpr std::string_view kAppVersion = FERROLO_VERSION;

// Creates the folder of `path` with its missing parents, unless the path
// names no folder.
Status ensureParentDir(const std::string& path) {
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  // "a.log" has the parent "" and "./a.log" has the parent "". Both name the current folder, which
  // already exists.
  if (dir.empty() || dir == ".") return {};
  std::error_code ec;
  // The error_code overload turns a failure into a Status. A folder that already exists is not an
  // error.
  std::filesystem::create_directories(dir, ec);
  if (ec) return Fail(Error::FromCode("mkdir " + dir.string(), ec));
  return {};
}

}  // namespace

RunMode runModeFromEnvironment() {
  // Any other value, including an unset variable, "true" or " 1", selects desktop mode.
  return platform::Getenv("ONDREL_SKIP_GUI") == "1" ? RunMode::kService
                                                     : RunMode::kDesktop;
}

std::string resolveDefaultOutputDir() { return printer::outputDir(); }

Status setupLogging(const std::string& path, bool copyToStdout) {
  if (path.empty()) return {};
  std::string full = path;
  // A relative path such as "logs/app.log" is joined to the output folder. The folder "logs" is
  // then created there before the file is opened.
  if (!std::filesystem::path(path).is_absolute()) {
    full = platform::JoinPath({resolveDefaultOutputDir(), path});
  }
  if (Status made = ensureParentDir(full); !made) return made;
  // The file is opened truncated, so each start begins with an empty log.
  Result<std::FILE*> file = platform::OpenTruncated(full);
  if (!file) return Fail(file.error());
  SetLogOutput(*file, copyToStdout);
  return {};
}

Status ensurePrinterConfigFile(const std::string& path) {
  if (Status made = ensureParentDir(path); !made) return made;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // The not_found case is tested before ec. A missing file therefore leads to its creation rather
  // than to an error, and any other failure to stat is reported.
  if (status.type() == std::filesystem::file_type::not_found) {
    // Saving an empty name is what creates the file. A file that already exists is never
    // rewritten, whatever name it holds.
    return printer::SavePrinterName(path, "");
  }
  if (ec) return Fail(Error::FromCode("stat " + path, ec));
  return {};
}

void applyPrinterOverride(printer::PrinterConfig& config) {
  // A value made only of white space trims to empty and leaves the file's printer name in force.
  const std::string fromEnv = platform::GetenvTrimmed("ONDREL_PRINTER_NAME");
  if (!fromEnv.empty()) {
    Log("using printer from ONDREL_PRINTER_NAME environment variable: " +
        text::Quote(fromEnv));
    config.PrinterName = fromEnv;
  }
  Log("loaded printer config: printer_name=" + text::Quote(config.PrinterName));
}

void showStartupError(RunMode mode, std::string_view message, const Error* cause) {
  std::string text(message);
  if (cause != nullptr) text += ": " + cause->message();
  Log("startup error: " + text);
  // Service mode stops after logging, because it shows no dialogs.
  if (mode == RunMode::kService) return;
  // If the dialog cannot be shown, that is only logged. The function returns nothing either way.
  if (Status shown = platform::ShowErrorDialog("Ferrolo Startup Error", text); !shown) {
    Log("failed to show startup error dialog: " + shown.error().message());
  }
}

std::string getAppVersion() {
  const std::string_view version = text::TrimSpace(kAppVersion);
  return version.empty() ? "dev" : std::string(version);
}

// The request is ignored, so every method and body gets the same 200 "ok".
void healthHandler(const HttpRequest&, HttpResponse& response) {
  response.status = 200;
  response.SetHeader("Content-Type", "text/plain; charset=utf-8");
  response.body = "ok";
}

}  // namespace ferrolo
