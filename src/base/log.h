// The process-wide log.
//
// Each line is "yyyy/mm/dd hh:mm:ss message\n" in local time, written whole
// under one lock, so lines from concurrent tasks never interleave. Until
// SetLogOutput is called the log goes to standard error.
#ifndef FERROLO_BASE_LOG_H_
#define FERROLO_BASE_LOG_H_

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

namespace ferrolo {

// Writes one line; a final line feed is added when the message lacks one.
void Log(std::string_view message);

// Redirects the log to `file` (kept open for the life of the process), and
// copies every line to standard output after the file when `copy_to_stdout`.
void SetLogOutput(std::FILE* file, bool copy_to_stdout);

// The line as Log would write it at the given local time; for tests.
std::string FormatLogLine(std::string_view message, const std::tm& local);

}  // namespace ferrolo

#endif  // FERROLO_BASE_LOG_H_
