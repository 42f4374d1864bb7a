#include "app.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "base/text.h"
#include "cors.h"
#include "flags.h"
#include "http_server.h"
#include "pcname.h"
#include "platform/env.h"
#include "platform/fs.h"
#include "platform/memory.h"
#include "print_endpoint.h"
#include "printer/config.h"
#include "printer_selection.h"
#include "signals.h"
#include "startup.h"

namespace ferrolo {
namespace {

constexpr std::string_view kProgram = "ferrolo";

// The printer check of start-up, on the loaded record: desktop mode asks
// for a printer before anything listens.
void checkPrinter(printer::PrinterConfig config, RunMode mode,
                  const std::string& configPath) {
  applyPrinterOverride(config);
  if (!text::TrimSpace(config.PrinterName).empty()) {
    Log("printer already configured: " + config.PrinterName);
  } else if (mode == RunMode::kService) {
    Log("running as service, skipping GUI printer selection dialog");
    Log("please configure printer_name in " + configPath +
        " or set ONDREL_PRINTER_NAME environment variable");
  } else {
    promptPrinterSelection(configPath);
  }
}

std::string absoluteConfigPath(const std::string& value) {
  Result<std::string> absolute = platform::AbsolutePath(value);
  return absolute ? *absolute : value;
}

// CORS_ALLOW_ORIGINS trimmed and split at every ","; "*" alone when it is
// unset or blank. The allow-list trims the entries and skips empty ones.
std::vector<std::string> allowedOrigins() {
  const std::string value = platform::GetenvTrimmed("CORS_ALLOW_ORIGINS");
  if (value.empty()) return {"*"};
  std::vector<std::string> origins;
  for (std::size_t start = 0;;) {
    const std::size_t comma = value.find(',', start);
    origins.push_back(value.substr(start, comma - start));
    if (comma == std::string::npos) return origins;
    start = comma + 1;
  }
}

Router buildRouter(const std::string& configPath,
                   const std::shared_ptr<const OriginAllowList>& allowList) {
  Router router;
  router.Handle("/pcname", wsHandler(allowList));
  router.Handle("/healthz", healthHandler);
  router.Handle("/print", printHandler(configPath));
  return router;
}

// Serves until the server is closed; a failure to serve ends the process.
void serve(HttpServer& server, RunMode mode) {
  Status served = server.Run();
  if (served) return;
  showStartupError(mode, "server error", &served.error());
  Log("server error: " + served.error().message());
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace

int RunMain(int argc, char** argv) {
  Flag flags[] = {
      {"addr", ":18080", "listen address", ":18080"},
      {"printer-config", "printer_config.json", "path to printer config JSON",
       "printer_config.json"},
      {"log-file", "ondrel.log", "path to log file (deletes old log on startup)",
       "ondrel.log"},
  };
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  const FlagParse parsed = ParseFlags(flags, args);
  if (parsed.kind == FlagParse::kHelp) {
    std::fputs(FlagUsage(kProgram, flags).c_str(), stdout);
    return 0;
  }
  if (parsed.kind == FlagParse::kError) {
    std::fprintf(stderr, "%s\n%s", parsed.error.c_str(),
                 FlagUsage(kProgram, flags).c_str());
    return 2;
  }
  const std::string& addr = flags[0].value;
  const RunMode mode = runModeFromEnvironment();
  platform::ConfigureHeap();

  if (Status logging = setupLogging(flags[2].value, mode == RunMode::kDesktop); !logging) {
    showStartupError(mode, "failed to setup logging", &logging.error());
  }
  Log("startup marker: ferrolo launch begin pid=" +
      std::to_string(platform::ProcessId()) + " service_mode=" +
      (mode == RunMode::kService ? "true" : "false"));

  const std::string configPath = absoluteConfigPath(flags[1].value);
  Log("printer config path: " + configPath);
  if (Status ensured = ensurePrinterConfigFile(configPath); !ensured) {
    showStartupError(mode, "failed to ensure printer config file", &ensured.error());
  } else {
    Log("printer config file ready: " + configPath);
  }
  if (Result<printer::PrinterConfig> config = printer::LoadConfig(configPath); !config) {
    showStartupError(mode, "failed to load printer config", &config.error());
  } else {
    checkPrinter(*config, mode, configPath);
  }

  // One allow-list serves the CORS layer and the /pcname origin test.
  const auto allowList = MakeAllowList(allowedOrigins());
  // Lives until the process ends: the signal watcher and, in desktop mode,
  // the server task may still use it.
  auto* server =
      new HttpServer(addr, corsMiddleware(allowList, buildRouter(configPath, allowList)));
  watchStopSignals([server] {
    Log("shutdown signal received, closing server");
    server->Close();
  });
  Log("websocket ondrel listening on http://127.0.0.1" + addr +
      " (ws endpoint: /pcname)");

  if (mode == RunMode::kService) {
    serve(*server, mode);
  } else {
    // The server runs on a task of its own; the main thread waits in the
    // tray's place until the server is closed.
    std::thread task([server, mode] { serve(*server, mode); });
    task.join();
  }
  return 0;
}

}  // namespace ferrolo
