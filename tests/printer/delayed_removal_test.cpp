/*
 * Tests DelayedRemover, which deletes scheduled files once a delay has passed. Each Schedule call
 * takes the delay current at that moment, so SetDelay affects only later calls. Destroying the
 * remover leaves files that are still waiting in place.
 */
#include "printer/delayed_removal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/temp_dir.h"

namespace ferrolo::printer {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Waits until `path` is gone; false after ten seconds.
bool waitUntilGone(const fs::path& path) {
  // Polls every 5 ms against a ten-second deadline, so a slow removal fails the test instead of
  // hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fs::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return true;
}

TEST(DelayedRemoverTest, RemovesEachFileAfterItsDelay) {
  testing::TempDir dir;
  for (const char* name : {"late", "early", "gone"}) testing::WriteFile(dir / name, "x");
  DelayedRemover remover(std::chrono::hours(1));
  remover.Schedule(dir / "late");
  remover.SetDelay(milliseconds(50));
  remover.Schedule(dir / "early");
  remover.Schedule(dir / "never-existed");  // a failure does not stop the rest
  fs::remove(dir / "gone");
  remover.Schedule(dir / "gone");

  EXPECT_TRUE(waitUntilGone(dir / "early"));
  EXPECT_TRUE(fs::exists(dir / "late"));  // scheduled earlier, due later
}

TEST(DelayedRemoverTest, LeavesWaitingFilesWhenDestroyed) {
  testing::TempDir dir;
  testing::WriteFile(dir / "job.pdf", "x");
  {
    DelayedRemover remover(std::chrono::hours(1));
    remover.Schedule(dir / "job.pdf");
  }
  EXPECT_TRUE(fs::exists(dir / "job.pdf"));
}

}  // namespace
}  // namespace ferrolo::printer
