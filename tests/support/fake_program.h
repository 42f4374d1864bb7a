// Stand-ins for outside programs (PDF viewers, PowerShell): shell scripts
// that record how they were called, print a given output and exit with a
// given status.
#ifndef FERROLO_TESTS_SUPPORT_FAKE_PROGRAM_H_
#define FERROLO_TESTS_SUPPORT_FAKE_PROGRAM_H_

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ferrolo::testing {

using Calls = std::vector<std::vector<std::string>>;

// Writes an executable script at `path` that appends its arguments (one
// record per call, written at once) to "<path>.calls", writes `output` to
// its standard output and `error_output` to its standard error, and exits
// with `status`.
void WriteFakeProgram(const std::filesystem::path& path,
                      std::string_view output = "", int status = 0,
                      std::string_view error_output = "");

// Writes an executable file at `path` that the system cannot start.
void WriteBrokenProgram(const std::filesystem::path& path);

// The argument lists of the calls recorded so far, in order.
Calls FakeProgramCalls(const std::filesystem::path& path);

// The calls once at least `count` are recorded, for programs started
// without waiting; gives up after ten seconds and returns what there is.
Calls WaitForFakeProgramCalls(const std::filesystem::path& path,
                              std::size_t count);

}  // namespace ferrolo::testing

#endif  // FERROLO_TESTS_SUPPORT_FAKE_PROGRAM_H_
