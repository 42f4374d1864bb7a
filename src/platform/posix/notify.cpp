// POSIX implementation of desktop notifications: notify-send (libnotify) on
// the user's desktop session. It runs under timeout(1), so a session bus or
// notification daemon that never answers cannot hold up the caller.
#include "platform/notify.h"

#include <string>

#include "base/text.h"
#include "platform/process.h"

namespace ferrolo::platform {
namespace {

constexpr std::string_view kTimeLimitSeconds = "3";
// timeout(1)'s exit status when the time limit ran out.
constexpr std::string_view kTimedOut = "exit status 124";

}  // namespace

Status ShowNotification(std::string_view app, std::string_view title,
                        std::string_view message) {
  const std::string notifySend = LookPath("notify-send");
  if (notifySend.empty()) return Fail("notify-send not found");
  const std::string timeout = LookPath("timeout");
  if (timeout.empty()) return Fail("timeout not found");
  RunOutput run = Run(timeout, {"--kill-after=1", std::string(kTimeLimitSeconds),
                                notifySend, "--app-name=" + std::string(app), "--",
                                std::string(title), std::string(message)});
  if (run.status) return {};
  if (run.status.error().message() == kTimedOut) {
    return Fail("notify-send did not answer within " +
                std::string(kTimeLimitSeconds) + " seconds");
  }
  return Fail(run.status.error().Wrap("notify-send failed").message() + ": " +
              std::string(text::TrimSpace(run.output)));
}

}  // namespace ferrolo::platform
