/*
 * Runs the ferrolo binary as a child process and talks HTTP to it over loopback. Service picks a
 * free port unless the arguments name an address, builds the child's environment from the test's
 * own, forks and execs with output sent to a file in the working folder, then polls /healthz.
 * HttpCall opens a new connection for each request, writes all of it, reads until the server
 * closes, and parseReply splits the bytes into status, headers and body. Wait reaps the child once
 * and caches its status for the destructor and later calls.
 */
#include "support/service.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace ferrolo::testing {
namespace {

// Returns a connected socket that the caller must close, or -1 when nothing accepts on the port.
int connectLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool sameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Headers are parsed only up to the first blank line, and the body is returned raw with no chunked
// decoding; without a complete header block the status stays 0.
HttpReply parseReply(const std::string& raw) {
  HttpReply reply;
  std::size_t header_end = raw.find("\r\n\r\n");
  // Skip interim "100 Continue" answers.
  while (raw.compare(0, 12, "HTTP/1.1 100") == 0 && header_end != std::string::npos) {
    return parseReply(raw.substr(header_end + 4));
  }
  if (header_end == std::string::npos || raw.size() < 12) return reply;
  // The status digits sit at offsets 9 to 11, as in "HTTP/1.1 200 OK".
  reply.status = std::atoi(raw.substr(9, 3).c_str());
  std::size_t pos = raw.find("\r\n") + 2;
  while (pos < header_end) {
    const std::size_t eol = raw.find("\r\n", pos);
    const std::string line = raw.substr(pos, eol - pos);
    const std::size_t colon = line.find(':');
    // Splitting at the first colon keeps any colons inside the value.
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    reply.headers.emplace_back(line.substr(0, colon), value);
    pos = eol + 2;
  }
  reply.body = raw.substr(header_end + 4);
  return reply;
}

}  // namespace

std::optional<std::string> HttpReply::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (sameName(key, name)) return value;
  }
  return std::nullopt;
}

int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

HttpReply HttpCall(int port, const std::string& method, const std::string& path,
                   const std::string& body,
                   const std::vector<std::pair<std::string, std::string>>& headers) {
  const int fd = connectLoopback(port);
  if (fd < 0) return {};
  std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  // A POST always carries Content-Length, even 0, so an empty body is still framed.
  if (!body.empty() || method == "POST") {
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  }
  for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
  // With Connection: close the server ends the connection after replying, and that ends the recv
  // loop below.
  request += "Connection: close\r\n\r\n" + body;
  std::size_t sent = 0;
  while (sent < request.size()) {
    // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE in the
    // test process.
    const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  std::string raw;
  char buf[65536];
  for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) raw.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return parseReply(raw);
}

Service::Service(ServiceOptions options) {
  if (options.workdir.empty()) {
    owned_dir_ = std::make_unique<TempDir>();
    workdir_ = owned_dir_->path().string();
  } else {
    workdir_ = options.workdir;
  }
  output_path_ = workdir_ + "/.service-output";

  bool has_addr = false;
  for (const std::string& a : options.args) {
    // Any argument starting with -addr or --addr counts, including the "=value" form. port_ then
    // stays 0, so readiness is not awaited and Call targets port 0.
    if (a.rfind("-addr", 0) == 0 || a.rfind("--addr", 0) == 0) has_addr = true;
  }
  std::vector<std::string> argv = {FERROLO_BINARY};
  if (!has_addr) {
    port_ = FreePort();
    argv.push_back("-addr");
    argv.push_back("127.0.0.1:" + std::to_string(port_));
  }
  argv.insert(argv.end(), options.args.begin(), options.args.end());

  std::map<std::string, std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::size_t eq = entry.find('=');
    env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // Set before options.env is applied, so a test can override or remove it.
  env["ONDREL_SKIP_GUI"] = "1";
  for (const auto& [name, value] : options.env) {
    if (value) env[name] = *value; else env.erase(name);
  }
  std::vector<std::string> envp_strings;
  for (const auto& [name, value] : env) envp_strings.push_back(name + "=" + value);

  // The argument and environment strings are built before fork; the child changes folder,
  // redirects standard output and error, and execs, and exits 127 if any of that fails.
  pid_ = ::fork();
  if (pid_ == 0) {
    if (::chdir(workdir_.c_str()) != 0) ::_exit(127);
    const int out = ::open(output_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    std::vector<char*> cargv, cenv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (std::string& e : envp_strings) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    ::execve(cargv[0], cargv.data(), cenv.data());
    ::_exit(127);
  }
  if (options.wait_ready && port_ != 0) {
    // Stops early if the process has already exited, so a binary that dies at start does not hold
    // the test for the whole timeout.
    WaitFor([this] {
      if (Wait(std::chrono::milliseconds(0))) return true;
      return HttpCall(port_, "GET", "/healthz").status == 200;
    });
  }
}

Service::~Service() {
  if (!status_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Wait(std::chrono::seconds(5));
  }
}

void Service::Signal(int signal) { ::kill(pid_, signal); }

std::optional<int> Service::Wait(std::chrono::milliseconds timeout) {
  // status_ caches the first reaped result, because waitpid cannot report the same child twice.
  if (status_) return status_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
      // A killed process reports 128 plus the signal number, so SIGKILL gives 137.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      return status_;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string Service::Output() const { return ReadFile(output_path_); }

std::string Service::Log(const std::string& name) const {
  return ReadFile(workdir_ + "/" + name);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // done is tested before the deadline check, so a condition that first holds on the last try
  // still returns true.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace ferrolo::testing
