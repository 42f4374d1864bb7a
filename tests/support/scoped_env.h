// Environment variables set for the length of a test and restored after.
#ifndef FERROLO_TESTS_SUPPORT_SCOPED_ENV_H_
#define FERROLO_TESTS_SUPPORT_SCOPED_ENV_H_

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ferrolo::testing {

class ScopedEnv {
 public:
  ScopedEnv() = default;
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  // Sets `name` to `value`, or unsets it when `value` is nullopt.
  void Set(const std::string& name, std::optional<std::string> value);

 private:
  // The first value each variable had, restored in reverse order.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace ferrolo::testing

#endif  // FERROLO_TESTS_SUPPORT_SCOPED_ENV_H_
