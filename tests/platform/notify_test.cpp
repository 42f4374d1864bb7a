/*
 * Tests ShowNotification against scripts placed on PATH as notify-send. One table covers success,
 * a non-zero exit with its standard error, a program that never exits and a missing program. A
 * second test records the exact argument list that reaches the program.
 */
#include "platform/notify.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_program.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace ferrolo::platform {
namespace {

using testing::TempDir;

TEST(ShowNotificationTest, ThroughNotifySend) {
  struct Case {
    const char* name;
    // Writes the notify-send stand-in into the folder; nothing: none there.
    void (*install)(const TempDir& dir);
    const char* morePath;  // the folders searched after the stand-in's
    std::string error;     // empty: shown
  };
  const Case cases[] = {
      {"accepted",
       [](const TempDir& dir) { testing::WriteFakeProgram(dir.path() / "notify-send"); },
       ":/usr/bin:/bin", ""},
      {"no desktop session",
       [](const TempDir& dir) {
         testing::WriteFakeProgram(dir.path() / "notify-send", "", 1,
                                   "Cannot autolaunch D-Bus without X11 $DISPLAY\n");
       },
       ":/usr/bin:/bin", "notify-send failed: exit status 1: Cannot autolaunch D-Bus without X11 $DISPLAY"},
      {"never answers",
       [](const TempDir& dir) {
         // Sleeps far beyond the three-second limit, so the call must give up rather than wait for
         // the script to end.
         testing::WriteFile(dir.path() / "notify-send", "#!/bin/sh\nsleep 600\n");
         std::filesystem::permissions(dir.path() / "notify-send",
                                      std::filesystem::perms::owner_all);
       },
       ":/usr/bin:/bin", "notify-send did not answer within 3 seconds"},
      {"not installed", [](const TempDir&) {}, "", "notify-send not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.install(dir);
    testing::ScopedEnv env;
    env.Set("PATH", dir.path().string() + c.morePath);

    const Status shown = ShowNotification("Ferrolo", "Imprimiendo", "Imprimiendo en -x");
    // A passing Status compares as an empty message, so one expectation covers both outcomes.
    EXPECT_EQ(shown ? "" : shown.error().message(), c.error);
  }
}

TEST(ShowNotificationTest, Arguments) {
  TempDir dir;
  // One argument a line, "--" included.
  testing::WriteFile(dir.path() / "notify-send", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
  std::filesystem::permissions(dir.path() / "notify-send", std::filesystem::perms::owner_all);
  testing::ScopedEnv env;
  env.Set("PATH", dir.path().string() + ":/usr/bin:/bin");
  // The body starts with a dash and holds angle brackets; the recorded file shows it arrives after
  // the "--" separator as one argument, unaltered.
  ASSERT_TRUE(ShowNotification("Ferrolo", "Imprimiendo", "-Imprimiendo en <Caja>"));
  EXPECT_EQ(testing::ReadFile(dir.path() / "notify-send.args"),
            "--app-name=Ferrolo\n--\nImprimiendo\n-Imprimiendo en <Caja>\n");
}

}  // namespace
}  // namespace ferrolo::platform
