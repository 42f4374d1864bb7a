// The printer-selection dialog of desktop mode.
#ifndef FERROLO_PRINTER_SELECTION_H_
#define FERROLO_PRINTER_SELECTION_H_

#include <string>

namespace ferrolo {

// Lists the printers, lets the user pick one in a list dialog and saves the
// choice into the configuration file at `configPath`. Every outcome (no
// printers, cancel, no dialog possible here, a failed save) is only logged.
void promptPrinterSelection(const std::string& configPath);

}  // namespace ferrolo

#endif  // FERROLO_PRINTER_SELECTION_H_
