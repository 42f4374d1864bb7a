/*
 * Runs a command through the shell with standard error merged into the pipe, reads all output
 * until end of file, and records the exit code, or -1 when the command did not exit normally.
 */
#include "support/command.h"

#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>

namespace ferrolo::testing {

CommandResult RunCommand(const std::string& command) {
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("popen failed: " + command);
  CommandResult result;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, n);
  }
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace ferrolo::testing
