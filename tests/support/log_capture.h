// The process-wide log redirected into a file for the length of a test.
#ifndef FERROLO_TESTS_SUPPORT_LOG_CAPTURE_H_
#define FERROLO_TESTS_SUPPORT_LOG_CAPTURE_H_

#include <cstdio>
#include <string>
#include <vector>

namespace ferrolo::testing {

class LogCapture {
 public:
  LogCapture();
  // Points the log back at standard error.
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The messages logged so far, without their date and time.
  std::vector<std::string> Messages() const;

 private:
  std::FILE* file_;
};

}  // namespace ferrolo::testing

#endif  // FERROLO_TESTS_SUPPORT_LOG_CAPTURE_H_
