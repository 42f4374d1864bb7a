// The workstation's host name.
#ifndef FERROLO_PLATFORM_HOSTNAME_H_
#define FERROLO_PLATFORM_HOSTNAME_H_

#include <string>

namespace ferrolo::platform {

// The machine's host name as UTF-8: on Windows the DNS host name of the
// physical machine, elsewhere the system's host name. An empty text when it
// cannot be determined.
std::string HostName();

}  // namespace ferrolo::platform

#endif  // FERROLO_PLATFORM_HOSTNAME_H_
