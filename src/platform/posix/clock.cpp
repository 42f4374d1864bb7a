// POSIX implementation of the local clock.
#include "platform/clock.h"

namespace ferrolo::platform {

std::tm LocalTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

}  // namespace ferrolo::platform
