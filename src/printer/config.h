// The printer configuration file and the printer and page settings record.
//
// The file names the printer to print on ("printer_name"); every other
// setting is fixed. Print requests load it afresh each time, so a printer
// chosen in the tray or written into the file applies to the next job.
#ifndef FERROLO_PRINTER_CONFIG_H_
#define FERROLO_PRINTER_CONFIG_H_

#include <cstdint>
#include <string>

#include "base/error.h"

namespace ferrolo::printer {

struct PrinterConfig {
  std::string PrinterName;  // as stored in the file, not trimmed
  std::int64_t Copies = 0;
  std::int64_t GridColumns = 0;
  std::int64_t GridRows = 0;
  std::string PaperSize;
  std::int64_t MarginLeft = 0;
  std::int64_t MarginTop = 0;
  std::int64_t MarginRight = 0;
  std::int64_t MarginBottom = 0;
};

// The record with the fixed page settings: 1 copy, a 130 x 220 grid on
// Letter paper, no margins.
PrinterConfig DefaultPrinterConfig(std::string printer_name);

// Reads the configuration file at `path`. A failure to read the file is
// returned unchanged (Error::IsNotFound() tells a missing file apart); text
// that is not a valid configuration is a decoding error.
Result<PrinterConfig> LoadConfig(const std::string& path);

// Replaces the file at `path` atomically with one naming `name`: the new
// content is written, flushed and closed in a temporary file beside it and
// renamed over it.
Status SavePrinterName(const std::string& path, const std::string& name);

}  // namespace ferrolo::printer

#endif  // FERROLO_PRINTER_CONFIG_H_
