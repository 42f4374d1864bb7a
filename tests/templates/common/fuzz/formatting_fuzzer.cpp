// libFuzzer target for the formatting library; built by scripts/fuzz.
#include <cstdio>
#include <cstdlib>

#include "templates/common/fuzz/formatting_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string problem = ferrolo::templates::common::fuzz::checkFormatting(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "formatting fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
