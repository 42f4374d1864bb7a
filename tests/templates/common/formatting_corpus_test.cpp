// Replays the kept fuzzing corpus, so that every input that once found a
// fault, or new code paths, stays checked in ordinary test runs.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "templates/common/fuzz/formatting_fuzz.h"

namespace ferrolo::templates::common {
namespace {

TEST(FormattingCorpusTest, EveryInputKeepsItsPromises) {
  const std::filesystem::path dir =
      std::filesystem::path(FERROLO_SOURCE_DIR) /
      "tests/templates/common/fuzz/corpus";
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(fuzz::checkFormatting(testing::ReadFile(entry.path())),
              "");
    ++count;
  }
  EXPECT_GT(count, 0u);
}

}  // namespace
}  // namespace ferrolo::templates::common
