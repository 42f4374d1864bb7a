// Starts the real ferrolo binary for end-to-end tests and talks to it over
// loopback sockets.
#ifndef FERROLO_TESTS_SUPPORT_SERVICE_H_
#define FERROLO_TESTS_SUPPORT_SERVICE_H_

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/command.h"
#include "support/temp_dir.h"

namespace ferrolo::testing {

// A loopback port that nothing listens on right now.
int FreePort();

struct HttpReply {
  int status = 0;  // 0 when no answer arrived
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first value of a header (any letter case), or none.
  std::optional<std::string> Header(const std::string& name) const;
};

// Sends one request on a new connection ("Connection: close") and reads the
// whole answer. `headers` are sent as given, after Host and Content-Length.
HttpReply HttpCall(int port, const std::string& method, const std::string& path,
                   const std::string& body = "",
                   const std::vector<std::pair<std::string, std::string>>& headers = {});

struct ServiceOptions {
  std::vector<std::string> args;  // "-addr 127.0.0.1:<port>" is added unless given
  // Environment on top of the test's own; ONDREL_SKIP_GUI=1 unless given.
  // A value of std::nullopt removes the variable.
  std::map<std::string, std::optional<std::string>> env;
  std::string workdir;  // default: a fresh temporary folder
  bool wait_ready = true;  // wait until /healthz answers
};

// The running binary. The destructor kills it if it still runs.
class Service {
 public:
  explicit Service(ServiceOptions options = {});
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  int port() const { return port_; }
  const std::string& workdir() const { return workdir_; }
  pid_t pid() const { return pid_; }

  // Sends `signal` to the process.
  void Signal(int signal);
  // Waits for the process to end; its exit status (128 + signal when killed),
  // or none when it did not end in time.
  std::optional<int> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Everything the process wrote to standard output and error so far.
  std::string Output() const;
  // The log file (ondrel.log in the working folder unless -log-file moved it).
  std::string Log(const std::string& name = "ondrel.log") const;

  HttpReply Call(const std::string& method, const std::string& path,
                 const std::string& body = "",
                 const std::vector<std::pair<std::string, std::string>>& headers = {}) const {
    return HttpCall(port_, method, path, body, headers);
  }

 private:
  std::unique_ptr<TempDir> owned_dir_;
  std::string workdir_;
  std::string output_path_;
  int port_ = 0;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Polls `done` every 20 ms until it holds or `timeout` passes.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace ferrolo::testing

#endif  // FERROLO_TESTS_SUPPORT_SERVICE_H_
