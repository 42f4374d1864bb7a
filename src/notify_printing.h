// The "printing" notification shown for each job sent to a printer.
#ifndef FERROLO_NOTIFY_PRINTING_H_
#define FERROLO_NOTIFY_PRINTING_H_

#include <string>
#include <string_view>

namespace ferrolo {

// "Imprimiendo en " and the trimmed printer name, or "(sin impresora)"
// when the trimmed name is empty.
std::string printingMessage(std::string_view printerName);

// Shows the notification titled "Imprimiendo" for `printerName` and returns
// once the notification system has accepted or refused it (the wait is
// bounded). A refusal is only logged: "failed to show toast notification:
// <cause>".
void notifyPrinting(std::string_view printerName);

}  // namespace ferrolo

#endif  // FERROLO_NOTIFY_PRINTING_H_
