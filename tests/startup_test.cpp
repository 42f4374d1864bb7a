// The real binary: flags, run modes, log and configuration files, the
// server's routes and deadlines, signals.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <thread>

#include "support/service.h"
#include "support/temp_dir.h"

namespace ferrolo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadFile;
using testing::Service;
using testing::ServiceOptions;
using testing::TempDir;
using testing::WriteFile;

namespace fs = std::filesystem;

// The binary run to completion with `args`; its exit status and output.
std::pair<int, std::string> runToEnd(std::vector<std::string> args) {
  ServiceOptions options;
  options.args = std::move(args);
  // Prepended so every run binds a free loopback port chosen by the system; wait_ready is off
  // because runs such as -h exit without ever serving.
  options.args.insert(options.args.begin(), {"-addr", "127.0.0.1:0"});
  options.wait_ready = false;
  Service service(options);
  // A run with no exit status reports -1 here.
  const std::optional<int> status = service.Wait();
  return {status.value_or(-1), service.Output()};
}

TEST(StartupTest, CommandLine) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* output;
  } cases[] = {
      {"help", {"-h"}, 0, "Usage of ferrolo:\n  -addr string\n"},
      {"long help", {"--help"}, 0, "(deletes old log on startup) (default \"ondrel.log\")"},
      {"unknown flag", {"-port=1"}, 2, "flag provided but not defined: -port\nUsage of ferrolo:"},
      {"missing value", {"-log-file"}, 2, "flag needs an argument: -log-file\nUsage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Output is matched as a substring, so each case names only a telling piece of it; flag errors
    // end with status 2 and help with 0.
    const auto [status, output] = runToEnd(c.args);
    EXPECT_EQ(status, c.status);
    EXPECT_THAT(output, HasSubstr(c.output));
  }
}

// Only the exact string "1" selects service mode; "true", "01", the value with a space on either
// side, and an unset variable all select desktop mode, and the server must answer and exit 0 on
// SIGTERM in both.
TEST(StartupTest, RunModeIsServiceOnlyForExactlyOne) {
  const struct {
    std::optional<std::string> value;
    bool service;
  } cases[] = {{"1", true}, {"true", false}, {"0", false}, {" 1", false},
               {"1 ", false}, {"01", false}, {std::nullopt, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or("(unset)"));
    ServiceOptions options;
    options.env["ONDREL_SKIP_GUI"] = c.value;
    // Desktop mode without a display: dialogs are not possible here.
    options.env["DISPLAY"] = std::nullopt;
    options.env["WAYLAND_DISPLAY"] = std::nullopt;
    Service service(options);
    EXPECT_EQ(service.Call("GET", "/healthz").status, 200);
    const std::string expected =
        std::string("service_mode=") + (c.service ? "true" : "false");
    EXPECT_THAT(service.Log(), HasSubstr(expected));
    // Desktop mode copies every line to standard output.
    EXPECT_EQ(service.Output().find(expected) != std::string::npos, !c.service);
    service.Signal(SIGTERM);
    EXPECT_EQ(service.Wait(), 0);
  }
}

// The config path is resolved against the working directory and the log path against
// ONDREL_PDF_OUTPUT_DIR, whose surrounding spaces are trimmed. Missing folders are created for
// both, and a config with an empty printer_name is written.
TEST(StartupTest, RelativePathsHaveDifferentBases) {
  TempDir out;
  ServiceOptions options;
  options.args = {"-printer-config", "conf/printer.json", "-log-file", "logs/today/ferrolo.log"};
  options.env["ONDREL_PDF_OUTPUT_DIR"] = "  " + out.path().string() + " ";
  Service service(options);
  ASSERT_EQ(service.Call("GET", "/healthz").status, 200);

  const std::string config = service.workdir() + "/conf/printer.json";
  EXPECT_EQ(ReadFile(config), "{\n  \"printer_name\": \"\"\n}\n");
  const std::string log = ReadFile(out / "logs/today/ferrolo.log");
  EXPECT_THAT(log, HasSubstr("printer config path: " + config + "\n"));
  EXPECT_THAT(log, HasSubstr("printer config file ready: " + config + "\n"));
  EXPECT_THAT(log, HasSubstr("running as service, skipping GUI printer selection dialog\n"));
  EXPECT_THAT(log, HasSubstr("please configure printer_name in " + config +
                             " or set ONDREL_PRINTER_NAME environment variable\n"));
  // When -log-file names another file, no default log appears in the working directory.
  EXPECT_FALSE(fs::exists(service.workdir() + "/ondrel.log"));
}

TEST(StartupTest, LogStartsEmptyAndHasOneFormat) {
  TempDir dir;
  // A log left by an earlier run must be gone once the service has started.
  WriteFile(dir / "ondrel.log", "old line from an earlier run\n");
  ServiceOptions options;
  options.workdir = dir.path().string();
  Service service(options);
  service.Signal(SIGINT);
  ASSERT_EQ(service.Wait(), 0);

  const std::string log = service.Log();
  EXPECT_THAT(log, Not(HasSubstr("old line")));
  // Each line must begin with a yyyy/mm/dd hh:mm:ss stamp. The loop consumes matches anchored at
  // the start of the remainder, so the first text that breaks the format stops it and leaves rest
  // non-empty.
  const std::regex line(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2} [^\n]+\n)");
  std::string rest = log;
  int lines = 0;
  for (std::smatch m; std::regex_search(rest, m, line, std::regex_constants::match_continuous);
       rest = m.suffix()) {
    ++lines;
  }
  EXPECT_EQ(rest, "");
  EXPECT_GE(lines, 8);
  EXPECT_THAT(log, HasSubstr("shutdown signal received, closing server\n"));
  EXPECT_THAT(log, HasSubstr(" websocket ondrel listening on http://127.0.0.1127.0.0.1:" +
                             std::to_string(service.port()) + " (ws endpoint: /pcname)\n"));
}

// An empty -log-file sends the log to the process output and creates no log file.
TEST(StartupTest, EmptyLogFileValueLogsToStandardError) {
  ServiceOptions options;
  options.args = {"-log-file", ""};
  Service service(options);
  service.Signal(SIGTERM);
  ASSERT_EQ(service.Wait(), 0);
  EXPECT_THAT(service.Output(), HasSubstr("startup marker: ferrolo launch begin pid="));
  EXPECT_FALSE(fs::exists(service.workdir() + "/ondrel.log"));
}

// The variable is trimmed, so "  Caja 1  " is used as "Caja 1". A value of only spaces is ignored,
// and the name is never written into printer_config.json, which keeps an empty printer_name in
// both cases.
TEST(StartupTest, PrinterFromEnvironment) {
  const struct {
    std::string value;
    std::string line;
  } cases[] = {
      {"  Caja 1  ", "printer already configured: Caja 1\n"},
      {"   ", "running as service, skipping GUI printer selection dialog\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ServiceOptions options;
    options.env["ONDREL_PRINTER_NAME"] = c.value;
    Service service(options);
    EXPECT_THAT(service.Log(), HasSubstr(c.line));
    const bool used = c.value != "   ";
    EXPECT_EQ(service.Log().find("using printer from ONDREL_PRINTER_NAME environment "
                                 "variable: \"Caja 1\"\n") != std::string::npos,
              used);
    EXPECT_EQ(ReadFile(service.workdir() + "/printer_config.json"),
              "{\n  \"printer_name\": \"\"\n}\n");
  }
}

// A folder at the config path makes reading it fail; that is logged as a startup error, no config
// is loaded, and /healthz still answers.
TEST(StartupTest, ConfigPathNamingAFolderIsAStartupErrorButServes) {
  TempDir dir;
  fs::create_directory(dir / "printer_config.json");
  ServiceOptions options;
  options.workdir = dir.path().string();
  Service service(options);
  EXPECT_EQ(service.Call("GET", "/healthz").status, 200);
  const std::string log = service.Log();
  EXPECT_THAT(log, HasSubstr("printer config file ready: "));
  EXPECT_THAT(log, HasSubstr("startup error: failed to load printer config: read "));
  EXPECT_THAT(log, Not(HasSubstr("loaded printer config:")));
}

// /healthz answers any method and ignores the query string, while a trailing slash, other case or
// the root path gives 404. Every reply, 404 included, is UTF-8 plain text.
TEST(StartupTest, RoutesAreExact) {
  Service service;
  const struct {
    const char* method;
    const char* path;
    int status;
    const char* body;
  } cases[] = {
      {"GET", "/healthz", 200, "ok"},
      {"POST", "/healthz", 200, "ok"},
      {"DELETE", "/healthz?x=1", 200, "ok"},
      {"GET", "/healthz/", 404, "404 page not found\n"},
      {"POST", "/print/", 404, "404 page not found\n"},
      {"POST", "/Print", 404, "404 page not found\n"},
      {"GET", "/", 404, "404 page not found\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    // POST requests carry an empty JSON object as body; other methods carry none.
    const testing::HttpReply reply = service.Call(c.method, c.path, c.method == std::string("POST") ? "{}" : "");
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.body, c.body);
    EXPECT_EQ(reply.Header("Content-Type"), "text/plain; charset=utf-8");
  }
}

// A second instance on the first one's port exits with status 1, and the first keeps serving.
TEST(StartupTest, PortInUseEndsWithStatusOne) {
  Service first;
  ServiceOptions options;
  options.args = {"-addr", "127.0.0.1:" + std::to_string(first.port())};
  options.wait_ready = false;
  Service second(options);
  ASSERT_EQ(second.Wait(), 1);
  const std::string log = second.Log();
  const std::string error = "listen tcp 127.0.0.1:" + std::to_string(first.port()) + ": bind: ";
  EXPECT_THAT(log, HasSubstr("startup error: server error: " + error));
  // The startup error must be logged before the server's own listen error.
  EXPECT_LT(log.find("startup error: server error"), log.find(" server error: listen"));
  EXPECT_EQ(first.Call("GET", "/healthz").status, 200);
}

// An address without a port fails at listen and also ends with status 1.
TEST(StartupTest, MalformedAddressEndsWithStatusOne) {
  ServiceOptions options;
  options.args = {"-addr", "no-port-here"};
  options.wait_ready = false;
  Service service(options);
  ASSERT_EQ(service.Wait(), 1);
  EXPECT_THAT(service.Log(), HasSubstr("server error: listen tcp: address no-port-here: "
                                       "missing port in address\n"));
}

TEST(StartupTest, SecondSignalIsAbsorbed) {
  Service service;
  service.Signal(SIGINT);
  service.Signal(SIGINT);
  EXPECT_EQ(service.Wait(), 0);
  const std::string log = service.Log();
  const std::string line = "shutdown signal received, closing server";
  // find and rfind agree only when the line appears at most once, so the second SIGINT must not
  // log a second shutdown.
  EXPECT_EQ(log.find(line), log.rfind(line));
}

// A connection to the service with `request` sent on it.
int openConnection(const Service& service, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(service.port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Failures are recorded as test failures, but the descriptor is still returned so the caller can
  // go on.
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  EXPECT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
  return fd;
}

// Reads until the service closes the connection; false when it stays open
// for `timeout_ms`.
bool readUntilClosed(int fd, int timeout_ms) {
  char buf[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    // The timeout restarts after each read, so it bounds only the quiet time between reads.
    if (::poll(&p, 1, timeout_ms) != 1) return false;
    // recv returns 0 when the peer closes and a negative value on error; both count as closed.
    if (::recv(fd, buf, sizeof buf, 0) <= 0) return true;
  }
}

// Closing drops idle kept-alive connections and unfinished requests at once.
TEST(StartupTest, StopSignalDropsOpenConnections) {
  Service service;
  // The idle connection holds a complete request that is answered and kept alive, while the
  // partial one lacks the blank line that ends its header.
  const int idle = openConnection(service, "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  const int partial = openConnection(service, "POST /print HTTP/1.1\r\nHost: x\r\n");
  // The pause lets the server accept both connections and read the partial header before the
  // signal arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  service.Signal(SIGTERM);
  EXPECT_EQ(service.Wait(std::chrono::seconds(3)), 0);
  EXPECT_TRUE(readUntilClosed(idle, 3000));
  EXPECT_TRUE(readUntilClosed(partial, 3000));
  ::close(idle);
  ::close(partial);
}

// A client that never finishes its request header is dropped after 5 s;
// others are served meanwhile.
TEST(StartupTest, SlowHeaderClientIsDropped) {
  Service service;
  const int fd = openConnection(service, "GET /healthz HTTP/1.1\r\nHost: x\r\n");

  const auto start = std::chrono::steady_clock::now();
  // Ten checks 300 ms apart take at least 3 s, showing that other clients are served while the
  // slow header is pending.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(service.Call("GET", "/healthz").status, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  pollfd p{fd, POLLIN, 0};
  // Allows up to 10 s for the server to close the slow connection.
  ASSERT_EQ(::poll(&p, 1, 10000), 1);
  char c;
  EXPECT_EQ(::recv(fd, &c, 1, 0), 0);  // closed without an answer
  const auto waited = std::chrono::steady_clock::now() - start;
  // The header deadline starts when the connection opens, before start is taken, so 4.5 s rather
  // than 5 s leaves room for that gap.
  EXPECT_GE(waited, std::chrono::milliseconds(4500));
  ::close(fd);
}

}  // namespace
}  // namespace ferrolo
