// POSIX implementation of the host name: the system's host name.
#include "platform/hostname.h"

#include <limits.h>
#include <unistd.h>

namespace ferrolo::platform {

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace ferrolo::platform
