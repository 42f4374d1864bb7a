// POSIX implementation of the dialogs: zenity on the user's desktop. With
// no display (a server, a service) no dialog is possible.
#include "platform/dialogs.h"

#include "base/text.h"
#include "platform/env.h"
#include "platform/process.h"

namespace ferrolo::platform {
namespace {

// zenity, when there is a display to show it on.
std::string dialogProgram() {
  if (Getenv("DISPLAY").empty() && Getenv("WAYLAND_DISPLAY").empty()) return {};
  return LookPath("zenity");
}

// zenity reads its texts as Pango markup.
std::string markupEscape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

Status ShowErrorDialog(std::string_view title, std::string_view message) {
  const std::string zenity = dialogProgram();
  if (zenity.empty()) return Fail("not supported: no desktop session");
  RunOutput run = Run(zenity, {"--error", "--title=" + std::string(title),
                               "--text=" + markupEscape(message)});
  if (!run.status) {
    return Fail(run.status.error().Wrap("zenity").message() + ": " +
                std::string(text::TrimSpace(run.output)));
  }
  return {};
}

ListChoice ShowListDialog(std::string_view title, std::string_view text,
                          const std::vector<std::string>& items) {
  const std::string zenity = dialogProgram();
  if (zenity.empty()) return {ListChoice::kNotSupported, {}, {}};
  std::vector<std::string> args = {"--list", "--title=" + std::string(title),
                                   "--text=" + markupEscape(text),
                                   "--column=" + std::string(title),
                                   "--hide-header"};
  args.insert(args.end(), items.begin(), items.end());
  RunOutput run = Run(zenity, args);
  if (run.status.has_value()) {
    // zenity prints the choice as its last line, after any warnings.
    std::string_view out = text::TrimSpace(run.output);
    const std::size_t nl = out.rfind('\n');
    if (nl != std::string_view::npos) out = out.substr(nl + 1);
    return {ListChoice::kChosen, std::string(out), {}};
  }
  if (run.status.error().message() == "exit status 1") {
    return {ListChoice::kCancelled, {}, {}};
  }
  return {ListChoice::kFailed, {}, run.status.error().message()};
}

}  // namespace ferrolo::platform
