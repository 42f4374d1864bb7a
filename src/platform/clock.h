// Local wall-clock time.
#ifndef FERROLO_PLATFORM_CLOCK_H_
#define FERROLO_PLATFORM_CLOCK_H_

#include <ctime>

namespace ferrolo::platform {

// The broken-down local time of `t`, in the system's time zone.
std::tm LocalTime(std::time_t t);

}  // namespace ferrolo::platform

#endif  // FERROLO_PLATFORM_CLOCK_H_
