// POSIX implementation of program launching: posix_spawn, with a pipe for
// captured output.
#include "platform/process.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/env.h"

// The process's own environment, passed to every child so it inherits the same variables.
extern char** environ;

namespace ferrolo::platform {
namespace {

bool isExecutableFile(const std::string& path) {
  struct stat st;
  // The file must be regular and have at least one execute bit set; a folder, or a file with mode
  // 0644, is not a match.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & 0111) != 0;
}

// File actions of a child: standard input from the null device, standard
// output and error to `out` (or the null device when `out` is -1).
class FileActions {
 public:
  explicit FileActions(int out) {
    posix_spawn_file_actions_init(&actions_);
    // With an output descriptor, standard output and error both go to it, so a reader gets them
    // interleaved in the order written.
    posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    if (out < 0) {
      posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_adddup2(&actions_, 1, 2);
    } else {
      posix_spawn_file_actions_adddup2(&actions_, out, 1);
      posix_spawn_file_actions_adddup2(&actions_, out, 2);
    }
  }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

Result<pid_t> spawn(const std::string& program,
                    const std::vector<std::string>& args, int out) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  FileActions actions(out);
  pid_t pid = 0;
  // posix_spawn returns its error number instead of setting errno.
  const int err = posix_spawn(&pid, program.c_str(), actions.get(), nullptr,
                              argv.data(), environ);
  if (err != 0) return Fail(Error::FromErrno("start " + program, err));
  return pid;
}

Status waitFor(pid_t pid) {
  int status = 0;
  // A wait interrupted by a signal is retried; any other failure is reported under "wait".
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return Fail(Error::FromErrno("wait", errno));
  }
  if (WIFEXITED(status)) {
    if (WEXITSTATUS(status) == 0) return {};
    // A program ending with code 3 gives "exit status 3"; one ended by a signal gives "signal: "
    // followed by strsignal's description.
    return Fail("exit status " + std::to_string(WEXITSTATUS(status)));
  }
  return Fail(std::string("signal: ") + ::strsignal(WTERMSIG(status)));
}

std::string readAll(int fd) {
  std::string out;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return out;
    }
  }
}

}  // namespace

std::string LookPath(std::string_view name) {
  if (name.find('/') != std::string_view::npos) {
    return isExecutableFile(std::string(name)) ? std::string(name) : "";
  }
  const std::string path = Getenv("PATH");
  std::size_t start = 0;
  // The `<=` keeps the entry after the last colon: "/bin:/usr/bin" visits both folders, and an
  // empty PATH gives one empty entry, which is skipped.
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string dir = path.substr(start, end - start);
    // Relative and empty entries are skipped.
    if (!dir.empty() && dir.front() == '/') {
      std::string candidate = dir;
      if (candidate.back() != '/') candidate += '/';
      candidate += name;
      if (isExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return "";
}

Result<Process> Process::Start(const std::string& program,
                               const std::vector<std::string>& args) {
  Result<pid_t> pid = spawn(program, args, -1);
  if (!pid) return Fail(pid.error());
  return Process(*pid);
}

// The moved-from object gets -1, so it no longer refers to the child.
Process::Process(Process&& other) noexcept : handle_(other.handle_) {
  other.handle_ = -1;
}

// The child is neither waited for nor stopped here.
Process::~Process() = default;

Status Process::Wait() {
  const pid_t pid = static_cast<pid_t>(handle_);
  handle_ = -1;
  return waitFor(pid);
}

RunOutput Run(const std::string& program, const std::vector<std::string>& args) {
  int fds[2];
  // Close-on-exec, so that programs started at the same time by other tasks
  // never hold the write end open.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    return {"", Fail(Error::FromErrno("pipe", errno))};
  }
  Result<pid_t> pid = spawn(program, args, fds[1]);
  ::close(fds[1]);
  if (!pid) {
    ::close(fds[0]);
    return {"", Fail(pid.error())};
  }
  // All output is read before waiting, so a child that fills the pipe does not block while the
  // parent waits for it.
  RunOutput result{readAll(fds[0]), {}};
  ::close(fds[0]);
  result.status = waitFor(*pid);
  return result;
}

}  // namespace ferrolo::platform
