// Windows implementation of desktop notifications: a balloon of a
// notification-area icon of its own, which Windows 10 and later show as a
// toast. The icon lives on a thread of its own for a few seconds, so the
// message stays up after the caller has moved on.
#include "platform/notify.h"

#include <windows.h>
#include <shellapi.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/win/wide.h"

namespace ferrolo::platform {
namespace {

// How long the icon, and so its message, stays in the notification area.
constexpr DWORD kShownMillis = 6000;
// How long the caller waits for the shell to take the message.
constexpr auto kAcceptWait = std::chrono::seconds(3);

void copyInto(wchar_t* dst, std::size_t size, std::string_view text) {
  const std::wstring wide = Widen(text);
  lstrcpynW(dst, wide.c_str(), static_cast<int>(size));
}

// Keeps the window's messages flowing while the message is shown, so the
// shell never waits on this thread.
void pumpFor(DWORD millis) {
  const ULONGLONG end = GetTickCount64() + millis;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now),
                              QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
}

void showBalloon(std::string app, std::string title, std::string message,
                 std::promise<Status> accepted) {
  HWND window = CreateWindowExW(0, L"STATIC", Widen(app).c_str(), 0, 0, 0, 0, 0,
                                HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (window == nullptr) {
    accepted.set_value(Fail("CreateWindowEx failed: error " +
                            std::to_string(GetLastError())));
    return;
  }
  NOTIFYICONDATAW data = {};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = 1;
  data.uFlags = NIF_INFO | NIF_TIP | NIF_ICON;
  // IDI_APPLICATION, spelled for the wide API whatever UNICODE says.
  data.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
  data.dwInfoFlags = NIIF_NONE | NIIF_NOSOUND;
  copyInto(data.szTip, ARRAYSIZE(data.szTip), app);
  copyInto(data.szInfoTitle, ARRAYSIZE(data.szInfoTitle), title);
  copyInto(data.szInfo, ARRAYSIZE(data.szInfo), message);
  if (!Shell_NotifyIconW(NIM_ADD, &data)) {
    accepted.set_value(Fail("Shell_NotifyIcon refused the notification"));
    DestroyWindow(window);
    return;
  }
  accepted.set_value({});
  pumpFor(kShownMillis);
  Shell_NotifyIconW(NIM_DELETE, &data);
  DestroyWindow(window);
}

}  // namespace

Status ShowNotification(std::string_view app, std::string_view title,
                        std::string_view message) {
  std::promise<Status> accepted;
  std::future<Status> result = accepted.get_future();
  std::thread(showBalloon, std::string(app), std::string(title),
              std::string(message), std::move(accepted))
      .detach();
  if (result.wait_for(kAcceptWait) != std::future_status::ready) {
    return Fail("the notification area did not answer within 3 seconds");
  }
  return result.get();
}

}  // namespace ferrolo::platform
