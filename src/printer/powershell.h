// Windows PowerShell: where it is, and running one command with it.
#ifndef FERROLO_PRINTER_POWERSHELL_H_
#define FERROLO_PRINTER_POWERSHELL_H_

#include <string>
#include <string_view>

#include "base/error.h"

namespace ferrolo::printer {

// The PowerShell executable: "powershell.exe", "powershell", "pwsh.exe" or
// "pwsh" on PATH, in this order; else
// <SystemRoot or WINDIR>\System32\WindowsPowerShell\v1.0\powershell.exe
// when something exists there; else the error
// "powershell executable not found".
Result<std::string> powerShellPath();

// Runs `command` with PowerShell ("-NoProfile", "-Command", command) and
// an empty standard input, and returns its standard output and error as one
// text. Errors: "powershell not found: <cause>"; "powershell <step> failed:
// <run error>: <trimmed output>" when it cannot run or exits non-zero.
Result<std::string> runPowerShell(std::string_view step,
                                  const std::string& command);

}  // namespace ferrolo::printer

#endif  // FERROLO_PRINTER_POWERSHELL_H_
