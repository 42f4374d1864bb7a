// Windows implementation of the dialogs: MessageBoxW for the error. The
// printer list has no native dialog of its own here yet and reports that it
// cannot be shown.
#include "platform/dialogs.h"

#include <windows.h>

#include "platform/win/wide.h"

namespace ferrolo::platform {

Status ShowErrorDialog(std::string_view title, std::string_view message) {
  if (MessageBoxW(nullptr, Widen(message).c_str(), Widen(title).c_str(),
                  MB_OK | MB_ICONERROR | MB_SETFOREGROUND) == 0) {
    return Fail(Error::FromCode("MessageBox", std::error_code(static_cast<int>(GetLastError()),
                                                            std::system_category())));
  }
  return {};
}

ListChoice ShowListDialog(std::string_view, std::string_view,
                          const std::vector<std::string>&) {
  return {ListChoice::kNotSupported, {}, {}};
}

}  // namespace ferrolo::platform
