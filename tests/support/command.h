// Shell commands run from tests.
#ifndef FERROLO_TESTS_SUPPORT_COMMAND_H_
#define FERROLO_TESTS_SUPPORT_COMMAND_H_

#include <string>

namespace ferrolo::testing {

// The output and exit status of a shell command, standard error included.
struct CommandResult {
  std::string output;
  int status = -1;
};
CommandResult RunCommand(const std::string& command);

}  // namespace ferrolo::testing

#endif  // FERROLO_TESTS_SUPPORT_COMMAND_H_
