/*
 * Lists the system's printers, offers them in a platform list dialog and saves the chosen name
 * into the printer configuration file. promptPrinterSelection drives the flow: a failed or empty
 * listing stops before any dialog appears, and the outcome of the dialog picks one branch. Only
 * the chosen branch writes anything, through saveChoice. Every failure is logged here and nothing
 * reaches the caller.
 */
#include "printer_selection.h"

#include "base/log.h"
#include "base/text.h"
#include "platform/dialogs.h"
#include "printer/config.h"
#include "printer/discovery.h"

namespace ferrolo {
namespace {

// Joins the names with single spaces inside brackets for the log line: {"A", "B"} gives "[A B]"
// and an empty list gives "[]".
std::string listText(const std::vector<std::string>& names) {
  std::string out = "[";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ' ';
    out += names[i];
  }
  return out + "]";
}

void saveChoice(const std::string& configPath, std::string_view choice) {
  // The dialog's text is trimmed first, so a pick made only of white space counts as empty and
  // leaves the configuration untouched.
  const std::string name(text::TrimSpace(choice));
  if (name.empty()) {
    Log("dialog returned empty selection");
    return;
  }
  Log("dialog returned selection: " + text::Quote(name));
  // A failed save is logged and swallowed, so the caller cannot tell a saved choice from an
  // unsaved one.
  if (Status saved = printer::SavePrinterName(configPath, name); !saved) {
    Log("failed to persist printer selection: " + saved.error().message());
    return;
  }
  Log("persisted printer selection: " + name);
}

}  // namespace

void promptPrinterSelection(const std::string& configPath) {
  Log("no printer selected, listing available printers...");
  Result<std::vector<std::string>> printers = printer::ListPrinters();
  if (!printers) {
    Log("failed to list printers: " + printers.error().message());
    return;
  }
  if (printers->empty()) {
    Log("no printers found");
    return;
  }
  Log("found " + std::to_string(printers->size()) + " printer(s): " + listText(*printers));
  Log("showing printer selection dialog...");

  const platform::ListChoice choice =
      platform::ShowListDialog("Printer Selection", "Select a printer", *printers);
  // kChosen is the only case that writes. The other three cases only log, so the configuration
  // keeps whatever name it had.
  switch (choice.kind) {
    case platform::ListChoice::kCancelled:
      Log("printer selection dialog canceled by user");
      break;
    case platform::ListChoice::kNotSupported:
      Log("printer selection dialog not supported (headless environment)");
      break;
    case platform::ListChoice::kFailed:
      Log("printer selection dialog failed: " + choice.error);
      break;
    case platform::ListChoice::kChosen:
      saveChoice(configPath, choice.choice);
      break;
  }
}

}  // namespace ferrolo
