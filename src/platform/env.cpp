// Settings read from the environment; the same on every platform.
#include "platform/env.h"

#include "base/text.h"

namespace ferrolo::platform {

std::string GetenvTrimmed(std::string_view name) {
  return std::string(text::TrimSpace(Getenv(name)));
}

}  // namespace ferrolo::platform
