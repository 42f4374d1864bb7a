// Native dialogs of desktop mode: the start-up error message and the
// single-choice list of the printer selection.
#ifndef FERROLO_PLATFORM_DIALOGS_H_
#define FERROLO_PLATFORM_DIALOGS_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace ferrolo::platform {

// Shows an error message and waits until the user dismisses it. Fails when
// no dialog can be shown here (no desktop session).
Status ShowErrorDialog(std::string_view title, std::string_view message);

struct ListChoice {
  enum Kind { kChosen, kCancelled, kNotSupported, kFailed } kind = kFailed;
  std::string choice;  // with kChosen
  std::string error;   // with kFailed
};

// Shows a single-choice list with OK and Cancel and waits for the answer.
// kNotSupported means no dialog can be shown in this environment.
ListChoice ShowListDialog(std::string_view title, std::string_view text,
                          const std::vector<std::string>& items);

}  // namespace ferrolo::platform

#endif  // FERROLO_PLATFORM_DIALOGS_H_
