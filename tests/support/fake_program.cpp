/*
 * Writes shell scripts that stand in for programs. Each run appends its arguments, one per line,
 * and a closing "--" line to a .calls file beside the script. It then prints the fixed output and
 * error output and exits with the given status. FakeProgramCalls parses that file back into one
 * argument list per run.
 */
#include "support/fake_program.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "support/temp_dir.h"

namespace ferrolo::testing {
namespace {

// `s` as a single-quoted shell word.
std::string shellQuote(std::string_view s) {
  // Each single quote closes the word, adds an escaped quote and reopens it, so it's becomes
  // 'it'\''s'.
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

void makeExecutable(const std::filesystem::path& path) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

}  // namespace

void WriteFakeProgram(const std::filesystem::path& path, std::string_view output,
                      int status, std::string_view error_output) {
  // The record is built first and written with one printf, so calls made
  // at the same time never mix their lines.
  WriteFile(path, "#!/bin/sh\n"
                  "record=''\n"
                  "for arg in \"$@\"; do record=\"$record$arg\n\"; done\n"
                  "printf '%s--\\n' \"$record\" >> \"$0.calls\"\n"
                  "printf '%s' " + shellQuote(output) + "\n"
                  "printf '%s' " + shellQuote(error_output) + " >&2\n"
                  "exit " + std::to_string(status) + "\n");
  makeExecutable(path);
}

void WriteBrokenProgram(const std::filesystem::path& path) {
  WriteFile(path, "this is not a program\n");
  makeExecutable(path);
}

Calls FakeProgramCalls(const std::filesystem::path& path) {
  std::istringstream in(ReadFile(path.string() + ".calls"));
  Calls calls;
  std::vector<std::string> args;
  for (std::string line; std::getline(in, line);) {
    if (line == "--") {
      // Arguments after the last "--" are never returned as a call.
      calls.push_back(std::move(args));
      args.clear();
    } else {
      args.push_back(line);
    }
  }
  return calls;
}

Calls WaitForFakeProgramCalls(const std::filesystem::path& path,
                              std::size_t count) {
  // Polls every 10 ms for up to ten seconds; on timeout it returns the calls seen so far, which
  // may be fewer than count.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  Calls calls = FakeProgramCalls(path);
  while (calls.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    calls = FakeProgramCalls(path);
  }
  return calls;
}

}  // namespace ferrolo::testing
