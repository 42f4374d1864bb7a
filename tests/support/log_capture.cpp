/*
 * Points the process log at an anonymous temporary file while the object lives, and reads it back
 * as messages without their timestamps; the destructor detaches the log before closing the file.
 */
#include "support/log_capture.h"

#include <stdexcept>

#include "base/log.h"

namespace ferrolo::testing {
namespace {

constexpr std::size_t kStampSize = sizeof("yyyy/mm/dd hh:mm:ss ") - 1;

}  // namespace

LogCapture::LogCapture() : file_(std::tmpfile()) {
  if (file_ == nullptr) throw std::runtime_error("tmpfile failed");
  SetLogOutput(file_, false);
}

LogCapture::~LogCapture() {
  SetLogOutput(nullptr, false);
  std::fclose(file_);
}

std::vector<std::string> LogCapture::Messages() const {
  // Flush first so buffered log lines can be read; a last line without a newline is never
  // returned, and the final seek lets later log writes append.
  std::fflush(file_);
  std::rewind(file_);
  std::vector<std::string> messages;
  std::string line;
  for (int c; (c = std::fgetc(file_)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    messages.push_back(line.size() >= kStampSize ? line.substr(kStampSize) : line);
    line.clear();
  }
  std::fseek(file_, 0, SEEK_END);
  return messages;
}

}  // namespace ferrolo::testing
