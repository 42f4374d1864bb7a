/*
 * Locates a PowerShell executable and runs one command with it. runPowerShell calls powerShellPath
 * on every run, so nothing is cached and a change to PATH applies to the next command.
 */
#include "printer/powershell.h"

#include "base/text.h"
#include "platform/env.h"
#include "platform/fs.h"
#include "platform/process.h"

namespace ferrolo::printer {

Result<std::string> powerShellPath() {
  // The Windows PowerShell names come before pwsh, so Windows PowerShell is used whenever both are
  // on PATH.
  for (const char* name : {"powershell.exe", "powershell", "pwsh.exe", "pwsh"}) {
    std::string found = platform::LookPath(name);
    if (!found.empty()) return found;
  }
  // SystemRoot wins. WINDIR is read only when SystemRoot is unset or blank.
  std::string windows = platform::GetenvTrimmed("SystemRoot");
  if (windows.empty()) windows = platform::GetenvTrimmed("WINDIR");
  if (!windows.empty()) {
    std::string path = platform::JoinPath(
        {windows, "System32", "WindowsPowerShell", "v1.0", "powershell.exe"});
    if (platform::Exists(path)) return path;
  }
  return Fail("powershell executable not found");
}

Result<std::string> runPowerShell(std::string_view step,
                                  const std::string& command) {
  Result<std::string> exe = powerShellPath();
  if (!exe) return Fail(exe.error().Wrap("powershell not found"));
  platform::RunOutput run =
      platform::Run(*exe, {"-NoProfile", "-Command", command});
  // The trimmed output goes into the error text, so any messages PowerShell printed before failing
  // are kept.
  if (!run.status) {
    return Fail(Error("powershell " + std::string(step) + " failed: " +
                      run.status.error().message() + ": " +
                      std::string(text::TrimSpace(run.output))));
  }
  return std::move(run.output);
}

}  // namespace ferrolo::printer
