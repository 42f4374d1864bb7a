// POST /print on the real binary over real sockets: every answer of the
// route with its status, exact body and log lines, the body limit, the
// printer names, and jobs running side by side.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/json_escape.h"
#include "base/text.h"
#include "support/command.h"
#include "support/cups_pdf.h"
#include "support/service.h"
#include "support/temp_dir.h"

namespace ferrolo {
namespace {

namespace fs = std::filesystem;
using testing::HttpReply;
using testing::Service;
using testing::TempDir;
using Env = std::map<std::string, std::optional<std::string>>;

constexpr char kCalibration[] = R"({"template":"calibration"})";

std::vector<std::string> logMessages(const Service& service) {
  std::vector<std::string> messages;
  std::istringstream in(service.Log());
  for (std::string line; std::getline(in, line);) {
    messages.push_back(line.size() >= 20 ? line.substr(20) : line);
  }
  return messages;
}

// A pattern ending in "*" matches every line that starts with the rest.
bool matches(const std::string& line, const std::string& pattern) {
  if (!pattern.empty() && pattern.back() == '*') {
    return line.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
  }
  return line == pattern;
}

// Checks that the log of the last request (or the whole log) holds `want`
// in order, other subsystems' lines in between, and ends with its last
// entry: each answer ends the request.
void expectLog(const Service& service, const std::vector<std::string>& want,
               bool wholeLog = false) {
  const std::vector<std::string> log = logMessages(service);
  const std::string received = "received print request from 127.0.0.1:*";
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (matches(log[i], received) && !(wholeLog && first)) first = i;
  }
  ASSERT_TRUE(first) << "no request logged";
  const std::vector<std::string> request(log.begin() + *first, log.end());
  std::size_t next = 0;
  for (const std::string& line : request) {
    if (next < want.size() && matches(line, want[next])) ++next;
  }
  std::string all;
  for (const std::string& line : request) all += line + "\n";
  EXPECT_EQ(next, want.size()) << "missing " << (next < want.size() ? want[next] : "")
                               << " in\n" << all;
  EXPECT_TRUE(matches(request.back(), want.back())) << all;
}

std::string errorBody(const std::string& message) {
  return "{\"statuscode\":1,\"message\":\"" + message + "\"}\n";
}

// The printer list a client is given: "as_pdf", then the CUPS queues.
std::string printerListBody() {
  std::string body = "{\"statuscode\":1,\"message\":\"no printer setup choose one of this\","
                     "\"printers\":[\"as_pdf\"";
  std::istringstream queues(testing::RunCommand("lpstat -e 2>/dev/null").output);
  for (std::string name; std::getline(queues, name);) {
    if (!text::TrimSpace(name).empty()) body += "," + JsonString(text::TrimSpace(name));
  }
  return body + "]}\n";
}

// Sends `raw` as it stands on a new connection and reads the answer.
HttpReply rawCall(int port, const std::string& raw) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  HttpReply reply;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::send(fd, raw.data(), raw.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(raw.size())) {
    std::string answer;
    char buf[4096];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, n);
    if (answer.rfind("HTTP/1.1 ", 0) == 0) reply.status = std::stoi(answer.substr(9, 3));
    const std::size_t end = answer.find("\r\n\r\n");
    if (end != std::string::npos) reply.body = answer.substr(end + 4);
  }
  ::close(fd);
  return reply;
}

void writeScript(const fs::path& path, const std::string& body) {
  testing::WriteFile(path, "#!/bin/sh\n" + body);
  fs::permissions(path, fs::perms::owner_all);
}

bool cupsRunning() {
  return testing::RunCommand("lpstat -r").output.find("scheduler is running") !=
         std::string::npos;
}

// A service in a folder of its own, whose printer configuration file holds
// `printerName` (none: the service creates the file), with a stand-in for
// notify-send that records the notifications. The folder holds "out" and a
// file "blocker" that stands where a folder is wanted.
struct Fixture {
  TempDir dir;
  fs::path fakes = dir.path() / "bin";
  std::unique_ptr<Service> service;

  Fixture(std::optional<std::string> printerName, Env env = {},
          std::vector<std::string> args = {}, bool fakeNotify = true) {
    fs::create_directory(fakes);
    fs::create_directory(dir.path() / "out");
    testing::WriteFile(dir.path() / "blocker", "a file where a folder should be");
    // One argument a line.
    if (fakeNotify) writeScript(fakes / "notify-send", "printf '%s\\n' \"$@\" >> \"$0.args\"\n");
    if (printerName) {
      testing::WriteFile(dir.path() / "printer_config.json",
                         "{\"printer_name\": " + JsonString(*printerName) + "}");
    }
    env.emplace("PATH", fakes.string() + ":/usr/bin:/bin");
    // In the folder itself, wherever the output folder is.
    args.insert(args.end(), {"-log-file", (dir.path() / "ondrel.log").string()});
    testing::ServiceOptions options;
    options.args = std::move(args);
    options.env = std::move(env);
    options.workdir = dir.path().string();
    service = std::make_unique<Service>(std::move(options));
  }

  // The arguments of every notification shown, one a line.
  std::string notifications() const {
    return fs::exists(fakes / "notify-send.args") ? testing::ReadFile(fakes / "notify-send.args")
                                                  : "";
  }
};

std::string toast(const std::string& message) {
  return "--app-name=Ferrolo\n--\nImprimiendo\n" + message + "\n";
}

TEST(PrintEndpointE2ETest, AnswerTable) {
  struct Case {
    const char* name;
    std::optional<std::string> printerName;  // in the configuration file
    Env env;
    std::vector<std::string> args;
    std::string method;
    std::string body;
    int status;
    std::string want;  // the body; "{saved}": the answer for the one saved file
    std::vector<std::string> log;
    std::string toastMessage = "";  // empty: no notification
    bool needsCups = false;          // the printer list comes from CUPS
  };
  const std::string received = "received print request from 127.0.0.1:*";
  const std::string asPdf = "loaded printer config: printer_name=\"as_pdf\"";
  const Case cases[] = {
      {"method other than POST", "as_pdf", {}, {}, "GET", "", 405, "",
       {received, "method not allowed: GET"}},
      {"configuration file cannot be created", std::nullopt, {},
       {"-printer-config", "blocker/printer_config.json"}, "POST", kCalibration, 500,
       errorBody("failed to prepare printer config"),
       {received, "failed to ensure printer config file: *"}},
      {"configuration file cannot be loaded", "", {}, {"-printer-config", "."}, "POST",
       kCalibration, 500, errorBody("failed to load printer config"),
       {received, "failed to load printer config: *"}},
      {"no printer, printer list fails", "", {{"CUPS_SERVER", "/nonexistent/cups.sock"}}, {},
       "POST", kCalibration, 500, errorBody("failed to list printers"),
       {received, "loaded printer config: printer_name=\"\"", "failed to list printers: *"}},
      {"no printer configured, body never read", "", {}, {}, "POST", "not json", 400,
       printerListBody(),
       {received, "loaded printer config: printer_name=\"\"",
        "no printer configured, returning available printers: *"},
       "", /*needsCups=*/true},
      {"body is not a valid request", "as_pdf", {}, {}, "POST", R"({"template":)", 400,
       errorBody("invalid json"),
       {received, asPdf, "read request body: 12 bytes", "failed to unmarshal request: *"}},
      {"empty template name", "as_pdf", {}, {}, "POST", R"({"template":"","data":{}})", 400,
       errorBody("template is required"),
       {received, asPdf, "read request body: 25 bytes", "template is required"}},
      {"no template", "as_pdf", {}, {}, "POST", R"({"data":{}})", 400,
       errorBody("template is required"), {received, asPdf, "template is required"}},
      {"rendering fails", "as_pdf", {}, {}, "POST", R"({"Template":"<nope>"})", 400,
       errorBody("unknown template"),
       {received, asPdf, "print job: template=\"<nope>\", printer=\"as_pdf\"",
        "failed to render PDF template=\"<nope>\": unknown template"}},
      {"saving fails", "as_pdf", {{"ONDREL_PDF_OUTPUT_DIR", "blocker/out"}}, {},
       "POST", kCalibration, 500, errorBody("failed to save pdf"),
       {received, asPdf, "rendered PDF: *", "as_pdf mode: saving PDF to disk",
        "failed to save pdf: *"}},
      {"printing fails", "no_such_printer_ferrolo", {}, {}, "POST", kCalibration, 500,
       errorBody("print job failed"),
       {received, "print job: template=\"calibration\", printer=\"no_such_printer_ferrolo\"",
        "sending PDF to printer: no_such_printer_ferrolo", "print job failed: *"},
       "Imprimiendo en no_such_printer_ferrolo"},
      {"saved, printer from the environment", "",
       {{"ONDREL_PRINTER_NAME", "  as_pdf\t"}, {"ONDREL_PDF_OUTPUT_DIR", "out"}}, {}, "POST",
       R"({"template":"calibration","data":null})", 200, "{saved}",
       {received,
        "using printer from ONDREL_PRINTER_NAME environment variable: \"as_pdf\"", asPdf,
        "as_pdf mode: saving PDF to disk", "saved PDF to: out/ondrel-*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsCups && !cupsRunning()) {
      std::cout << "skipped without a CUPS scheduler: " << c.name << "\n";
      continue;
    }
    Fixture f(c.printerName, c.env, c.args);
    const HttpReply reply = f.service->Call(c.method, "/print", c.body);
    EXPECT_EQ(reply.status, c.status);
    std::string want = c.want;
    if (want == "{saved}") {
      std::vector<fs::path> saved;
      for (const auto& e : fs::directory_iterator(f.dir.path() / "out")) saved.push_back(e.path());
      ASSERT_EQ(saved.size(), 1u);
      const std::string path = "out/" + saved[0].filename().string();
      want = "{\"statuscode\":0,\"status\":\"saved\",\"path\":" + JsonString(path) + "}\n";
      EXPECT_EQ(testing::ReadFile(saved[0]).rfind("%PDF-", 0), 0u);
    }
    EXPECT_EQ(reply.body, want);
    EXPECT_EQ(reply.Header("Content-Type"),
              want.empty() ? std::nullopt : std::optional<std::string>("application/json"));
    expectLog(*f.service, c.log);
    EXPECT_EQ(f.notifications(), c.toastMessage.empty() ? "" : toast(c.toastMessage));
  }
}

TEST(PrintEndpointE2ETest, BodyThatCannotBeRead) {
  Fixture f("as_pdf");
  const HttpReply reply = rawCall(f.service->port(),
                                  "POST /print HTTP/1.1\r\nHost: x\r\n"
                                  "Transfer-Encoding: chunked\r\n\r\nzz\r\n\r\n");
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(reply.body, errorBody("failed to read request body"));
  expectLog(*f.service, {"received print request from 127.0.0.1:*",
                         "failed to read request body: *"});
}

// A JSON body of exactly `size` bytes naming the calibration form.
std::string paddedJob(std::size_t size) {
  const std::string head = R"({"template":"calibration","data":{"pad":")";
  const std::string tail = "\"}}";
  return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

TEST(PrintEndpointE2ETest, BodyLimit) {
  Fixture f("as_pdf");
  const HttpReply exact = f.service->Call("POST", "/print", paddedJob(1 << 20));
  EXPECT_EQ(exact.status, 200) << exact.body;
  expectLog(*f.service, {"read request body: 1048576 bytes", "saved PDF to: *"});

  const HttpReply over = f.service->Call("POST", "/print", paddedJob((1 << 20) + 1));
  EXPECT_EQ(over.status, 400);
  EXPECT_EQ(over.body, errorBody("invalid json"));
  expectLog(*f.service, {"read request body: 1048576 bytes", "failed to unmarshal request: *"});
}

TEST(PrintEndpointE2ETest, DeletedConfigurationIsRecreated) {
  if (!cupsRunning()) GTEST_SKIP() << "the printer list needs a CUPS scheduler";
  Fixture f("as_pdf");
  ASSERT_EQ(f.service->Call("POST", "/print", kCalibration).status, 200);
  fs::remove(f.dir.path() / "printer_config.json");
  const HttpReply reply = f.service->Call("POST", "/print", kCalibration);
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(reply.body, printerListBody());
  EXPECT_TRUE(fs::exists(f.dir.path() / "printer_config.json"));
}

// The file vanishing between its re-creation and its loading can only be
// provoked by racing the service: another task deletes it over and over
// while requests come in, until one request loses the race.
TEST(PrintEndpointE2ETest, ConfigurationVanishingBeforeLoading) {
  // The re-created file names no printer; the environment does.
  Fixture f("as_pdf", {{"ONDREL_PRINTER_NAME", "as_pdf"}});
  const fs::path config = f.dir.path() / "printer_config.json";
  const std::string notFound = errorBody("no printer config file found");
  std::atomic<bool> stop = false;
  std::thread deleter([&] {
    std::error_code ignored;
    while (!stop) fs::remove(config, ignored);
  });
  HttpReply reply;
  for (int i = 0; i < 500 && reply.body != notFound; ++i) {
    reply = f.service->Call("POST", "/print", kCalibration);
  }
  stop = true;
  deleter.join();
  EXPECT_EQ(reply.status, 500);
  EXPECT_EQ(reply.body, notFound);
  expectLog(*f.service, {"received print request from 127.0.0.1:*",
                         "printer config file not found: " + config.string()});
}

// Only "as_pdf" exactly is the pseudo-printer; any other name goes to the
// printing back end unchanged, after the notification.
TEST(PrintEndpointE2ETest, PrinterNames) {
  struct Case {
    std::string printer;
    std::string toastMessage;  // empty: no notification, saved
  };
  const Case cases[] = {
      {"as_pdf", ""},
      {"AS_PDF", "Imprimiendo en AS_PDF"},
      {" as_pdf ", "Imprimiendo en as_pdf"},
      {"   ", "Imprimiendo en (sin impresora)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    Fixture f(c.printer);
    const HttpReply reply = f.service->Call("POST", "/print", kCalibration);
    if (c.toastMessage.empty()) {
      EXPECT_EQ(reply.status, 200);
      EXPECT_EQ(f.notifications(), "");
      continue;
    }
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body, errorBody("print job failed"));
    EXPECT_EQ(f.notifications(), toast(c.toastMessage));
    expectLog(*f.service, {"sending PDF to printer: " + c.printer, "print job failed: *"});
  }
}

bool haveTestPrinter() {
  return testing::RunCommand(std::string("lpstat -v ") + testing::kTestPrinter +
                             " >/dev/null 2>&1").status == 0;
}

// Without a desktop session the notification fails; the job prints anyway.
TEST(PrintEndpointE2ETest, PrintedOnCupsWithoutDesktop) {
  if (!haveTestPrinter()) GTEST_SKIP() << "no CUPS test printer (scripts/cups-test-env)";
  testing::CupsPdfFolder folder;
  Fixture f(testing::kTestPrinter,
            {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
             {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}, {"XDG_RUNTIME_DIR", std::nullopt}},
            {}, /*fakeNotify=*/false);
  const HttpReply reply = f.service->Call("POST", "/print", kCalibration);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "{\"statuscode\":0,\"status\":\"printed\"}\n");
  EXPECT_EQ(reply.Header("Content-Type"), "application/json");
  expectLog(*f.service, {"sending PDF to printer: " + std::string(testing::kTestPrinter),
                         "failed to show toast notification: notify-send failed: *",
                         "print job completed successfully"});
  EXPECT_FALSE(folder.WaitForNew("X").empty());
}

TEST(PrintEndpointE2ETest, ConcurrentJobs) {
  Fixture f("as_pdf");
  std::vector<std::future<HttpReply>> replies;
  for (int i = 0; i < 16; ++i) {
    replies.push_back(std::async(std::launch::async, [&] {
      return f.service->Call("POST", "/print", kCalibration);
    }));
  }
  std::set<std::string> bodies;
  for (auto& reply : replies) {
    const HttpReply r = reply.get();
    EXPECT_EQ(r.status, 200) << r.body;
    bodies.insert(r.body);
  }
  EXPECT_EQ(bodies.size(), 16u);  // each job saved a file of its own
}

// A job waiting on a notification system that does not answer holds only
// its own connection: health checks, host-name sockets' handshakes and
// other jobs are served meanwhile.
TEST(PrintEndpointE2ETest, SlowNotificationStallsNoOtherClient) {
  Fixture f("no_such_printer_ferrolo", {{"ONDREL_PRINTER_NAME", std::nullopt}});
  writeScript(f.fakes / "notify-send", "echo called >> \"$0.started\"\nsleep 600\n");
  auto slow = std::async(std::launch::async, [&] {
    return f.service->Call("POST", "/print", kCalibration);
  });
  ASSERT_TRUE(testing::WaitFor([&] { return fs::exists(f.fakes / "notify-send.started"); }));

  for (int i = 0; i < 10; ++i) EXPECT_EQ(f.service->Call("GET", "/healthz").body, "ok");
  EXPECT_EQ(f.service->Call("POST", "/print", R"({"template":"nope"})").body,
            errorBody("unknown template"));
  EXPECT_EQ(f.service->Call("GET", "/pcname").status, 400);
  EXPECT_EQ(slow.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

  // The wait for the notification is bounded; the job then goes on.
  const HttpReply reply = slow.get();
  EXPECT_EQ(reply.body, errorBody("print job failed"));
  expectLog(*f.service, {"sending PDF to printer: no_such_printer_ferrolo",
                         "failed to show toast notification: notify-send did not answer "
                         "within 3 seconds",
                         "print job failed: *"},
            /*wholeLog=*/true);
}

}  // namespace
}  // namespace ferrolo
