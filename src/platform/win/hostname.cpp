// Windows implementation of the host name: the DNS host name of the
// physical machine (not of a cluster's virtual server).
#include "platform/hostname.h"

#include <windows.h>

#include "platform/win/wide.h"

namespace ferrolo::platform {

std::string HostName() {
  DWORD size = 0;
  // The first call reports the size needed, terminating null included.
  ::GetComputerNameExW(ComputerNamePhysicalDnsHostname, nullptr, &size);
  if (size == 0) return {};
  std::wstring name(size, L'\0');
  if (!::GetComputerNameExW(ComputerNamePhysicalDnsHostname, name.data(), &size)) {
    return {};
  }
  name.resize(size);
  return Narrow(name);
}

}  // namespace ferrolo::platform
