/*
 * Stamps each message with the local time, then writes it under one mutex to the chosen file, or
 * to standard error when none is set, flushing at once. SetLogOutput changes the target under the
 * same mutex, so each line goes wholly to one target.
 */
#include "base/log.h"

#include <ctime>
#include <mutex>

#include "platform/clock.h"

namespace ferrolo {
namespace {

struct LogState {
  std::mutex mu;
  std::FILE* file = nullptr;  // null: standard error
  bool copy_to_stdout = false;
};

LogState& State() {
  static LogState* state = new LogState;  // never destroyed: used at exit
  return *state;
}

}  // namespace

std::string FormatLogLine(std::string_view message, const std::tm& local) {
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "%04d/%02d/%02d %02d:%02d:%02d ",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  std::string line(prefix);
  line.append(message);
  // line always holds the 20-character date prefix, so back() has a character to read even for an
  // empty message.
  if (line.back() != '\n') line += '\n';
  return line;
}

void Log(std::string_view message) {
  const std::time_t now = std::time(nullptr);
  const std::string line = FormatLogLine(message, platform::LocalTime(now));

  LogState& state = State();
  std::lock_guard lock(state.mu);
  std::FILE* out = state.file ? state.file : stderr;
  std::fwrite(line.data(), 1, line.size(), out);
  std::fflush(out);
  // The copy to standard output happens only when a file is set, so a line is not printed twice
  // while the log is on standard error.
  if (state.file && state.copy_to_stdout) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
  }
}

void SetLogOutput(std::FILE* file, bool copy_to_stdout) {
  LogState& state = State();
  std::lock_guard lock(state.mu);
  state.file = file;
  state.copy_to_stdout = copy_to_stdout;
}

}  // namespace ferrolo
