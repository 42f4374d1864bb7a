/*
 * Builds the printing message and hands it to the platform notification call; a failure reaches
 * only the log, so callers never see it.
 */
#include "notify_printing.h"

#include "base/log.h"
#include "base/text.h"
#include "platform/notify.h"

namespace ferrolo {

std::string printingMessage(std::string_view printerName) {
  const std::string_view name = text::TrimSpace(printerName);
  return "Imprimiendo en " + std::string(name.empty() ? "(sin impresora)" : name);
}

void notifyPrinting(std::string_view printerName) {
  const Status shown =
      platform::ShowNotification("Ferrolo", "Imprimiendo", printingMessage(printerName));
  if (!shown) Log("failed to show toast notification: " + shown.error().message());
}

}  // namespace ferrolo
