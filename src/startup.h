// Start-up helpers of the service shell: the log file, the output folder,
// the configuration file, start-up errors, the version and the liveness
// route.
#ifndef FERROLO_STARTUP_H_
#define FERROLO_STARTUP_H_

#include <string>
#include <string_view>

#include "base/error.h"
#include "http.h"
#include "printer/config.h"

namespace ferrolo {

// Service mode runs headless; desktop mode shows dialogs and the tray.
enum class RunMode { kService, kDesktop };

// Service mode when ONDREL_SKIP_GUI is exactly "1".
RunMode runModeFromEnvironment();

// Points the log at `path` (emptied on every start), resolved against the
// output folder when relative, copying each line to standard output after
// the file when `copyToStdout`. An empty path changes nothing.
Status setupLogging(const std::string& path, bool copyToStdout);

// The folder for saved PDFs and relative log paths.
std::string resolveDefaultOutputDir();

// Creates the configuration file with an empty printer name when nothing
// exists at `path`, creating its folder as needed.
Status ensurePrinterConfigFile(const std::string& path);

// Puts the trimmed ONDREL_PRINTER_NAME, when set, in place of the file's
// printer name (the file is not changed) and logs the name in force; as at
// start-up, so on every print request.
void applyPrinterOverride(printer::PrinterConfig& config);

// Logs "startup error: <message>[: <cause>]" and, in desktop mode, shows it
// in an error dialog and waits until it is dismissed.
void showStartupError(RunMode mode, std::string_view message,
                      const Error* cause = nullptr);

std::string getAppVersion();

// The /healthz route: 200 "ok" for any method.
void healthHandler(const HttpRequest& request, HttpResponse& response);

}  // namespace ferrolo

#endif  // FERROLO_STARTUP_H_
