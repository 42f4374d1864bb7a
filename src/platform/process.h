// Programs the service starts: found on PATH, started without waiting, or
// run to completion with their output captured.
#ifndef FERROLO_PLATFORM_PROCESS_H_
#define FERROLO_PLATFORM_PROCESS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace ferrolo::platform {

// Searches the folders of PATH, in order, for an executable file named
// `name` (on Windows also `name` followed by each PATHEXT extension) and
// returns its path, or an empty text when there is none. A `name` holding
// a separator is checked as it stands. Folders given relatively, and empty
// entries, are skipped: a program found relative to whatever the working
// folder happens to be is not one the service means to run.
std::string LookPath(std::string_view name);

// A program started without waiting. Destroying the object neither waits
// for the program nor stops it.
class Process {
 public:
  // Starts `program` (a path) with `args` as its separate arguments; its
  // standard input, output and error are the null device. The error is
  // "start <program>: <cause>" when the program cannot be started.
  static Result<Process> Start(const std::string& program,
                               const std::vector<std::string>& args);

  Process(Process&& other) noexcept;
  Process& operator=(Process&&) = delete;
  ~Process();

  // Waits for the program to end: no error for exit status 0, otherwise
  // "exit status <n>" (or "signal: <name>").
  Status Wait();

 private:
  explicit Process(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle_;  // pid or process handle; -1 once waited for
};

// What a program run to completion did: its standard output and error as
// one text, in the order written, and how it ended.
struct RunOutput {
  std::string output;
  // The start error, or "exit status <n>" when it ended with another status
  // than 0.
  Status status;
};

// Runs `program` with `args` and an empty standard input, and waits for it.
RunOutput Run(const std::string& program, const std::vector<std::string>& args);

// The command line that makes a Windows program's runtime (the rules of
// CommandLineToArgvW) see exactly `program` followed by `args`: arguments
// with blanks or double quotes are quoted, quotes and the backslashes before
// them escaped.
std::string WindowsCommandLine(std::string_view program,
                               const std::vector<std::string>& args);

}  // namespace ferrolo::platform

#endif  // FERROLO_PLATFORM_PROCESS_H_
