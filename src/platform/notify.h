// Desktop notifications.
#ifndef FERROLO_PLATFORM_NOTIFY_H_
#define FERROLO_PLATFORM_NOTIFY_H_

#include <string_view>

#include "base/error.h"

namespace ferrolo::platform {

// Shows a desktop notification from the application `app` with `title` and
// `message`, and returns once the notification system has accepted or
// refused it. Never waits longer than a few seconds: a notification system
// that does not answer in time is a refusal. On Linux it goes through
// notify-send (libnotify); with no desktop session it fails.
Status ShowNotification(std::string_view app, std::string_view title,
                        std::string_view message);

}  // namespace ferrolo::platform

#endif  // FERROLO_PLATFORM_NOTIFY_H_
