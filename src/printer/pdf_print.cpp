#include "printer/pdf_print.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/text.h"
#include "platform/env.h"
#include "platform/files.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "printer/backend.h"
#include "printer/delayed_removal.h"
#include "printer/powershell.h"

namespace ferrolo::printer {
namespace {

constexpr std::array<const char*, 2> kSumatraLocations = {
    "C:\\Program Files\\SumatraPDF\\SumatraPDF.exe",
    "C:\\Program Files (x86)\\SumatraPDF\\SumatraPDF.exe",
};

constexpr std::array<const char*, 10> kAdobeLocations = {
    "C:\\Program Files\\Adobe\\Acrobat Reader\\Reader\\AcroRd32.exe",
    "C:\\Program Files (x86)\\Adobe\\Acrobat Reader\\Reader\\AcroRd32.exe",
    "C:\\Program Files\\Adobe\\Acrobat Reader 2020\\Reader\\AcroRd32.exe",
    "C:\\Program Files (x86)\\Adobe\\Acrobat Reader 2020\\Reader\\AcroRd32.exe",
    "C:\\Program Files\\Adobe\\Acrobat Reader DC\\Reader\\AcroRd32.exe",
    "C:\\Program Files (x86)\\Adobe\\Acrobat Reader DC\\Reader\\AcroRd32.exe",
    "C:\\Program Files\\Adobe\\Acrobat 2020\\Acrobat\\Acrobat.exe",
    "C:\\Program Files (x86)\\Adobe\\Acrobat 2020\\Acrobat\\Acrobat.exe",
    "C:\\Program Files\\Adobe\\Acrobat DC\\Acrobat\\Acrobat.exe",
    "C:\\Program Files (x86)\\Adobe\\Acrobat DC\\Acrobat\\Acrobat.exe",
};

// Writes `pdf` into a new "ondrel-<random>.pdf" in `dir`. A file that
// cannot be written or closed is removed, and the first failure returned.
Result<std::string> writeNewPDF(const std::string& dir, std::string_view pdf) {
  Result<platform::NewFile> file =
      platform::NewFile::CreateUnique(dir, "ondrel-", ".pdf");
  if (!file) return Fail(file.error());
  Status written = file->Write(pdf);
  Status closed = file->Close();
  if (!written || !closed) {
    (void)platform::RemoveFile(file->path());
    return Fail(!written ? written.error() : closed.error());
  }
  return file->path();
}

// The executable named by the environment variable `configured` when
// something exists there, else the first of `names` on PATH, else the
// first of `locations` that exists; an empty text when none is found.
std::string findViewer(const char* configured,
                       std::initializer_list<const char*> names,
                       std::span<const char* const> locations) {
  std::string path = platform::GetenvTrimmed(configured);
  if (!path.empty() && platform::Exists(path)) return path;
  for (const char* name : names) {
    path = platform::LookPath(name);
    if (!path.empty()) return path;
  }
  for (const char* location : locations) {
    if (platform::Exists(location)) return location;
  }
  return "";
}

// Viewers are left to print on their own; a task per process collects it
// when it ends, and what it ended with does not matter.
void waitInBackground(platform::Process process) {
  std::thread([p = std::move(process)]() mutable { (void)p.Wait(); }).detach();
}

Status printWithSumatra(const std::string& exe, const std::string& file,
                        const PrinterConfig& config) {
  Log("printPDFWindows: using SumatraPDF: " + exe);
  // SumatraPDF prints one copy; Copies is not passed on.
  Result<platform::Process> process = platform::Process::Start(
      exe, {"-print-to", config.PrinterName, "-silent", file});
  if (!process) return Fail(process.error().Wrap("sumatra print failed"));
  waitInBackground(std::move(*process));
  Log("printPDFWindows: SumatraPDF print command started");
  return {};
}

std::vector<std::string> adobeArguments(const std::string& exe,
                                        const std::string& file,
                                        const std::string& printer) {
  if (text::ToLower(platform::BaseName(exe)).find("acrord32") != std::string::npos) {
    return {"/n", "/h", "/s", "/t", file, printer};  // Adobe Reader
  }
  return {"/t", file, printer};
}

// One launch per copy. The result is that of the last launch; copies that
// started before a failed one are not withdrawn.
Status printWithAdobe(const std::string& exe, const std::string& file,
                      const PrinterConfig& config) {
  Log("printPDFWindows: using Adobe: " + exe);
  const std::vector<std::string> args =
      adobeArguments(exe, file, config.PrinterName);
  Status last;
  for (std::int64_t i = 0; i < std::max<std::int64_t>(config.Copies, 1); ++i) {
    Result<platform::Process> process = platform::Process::Start(exe, args);
    if (!process) {
      last = Fail(process.error().Wrap("adobe print failed"));
      continue;
    }
    last = {};
    waitInBackground(std::move(*process));
  }
  if (last) Log("printPDFWindows: Adobe print command started");
  return last;
}

// `s` as the content of a PowerShell single-quoted string: every single
// quote doubled, including the typographic ones PowerShell also takes as
// single quotes (U+2018 to U+201B), so no name can end the string early.
std::string quotedForPowerShell(std::string_view s) {
  std::string out(s);
  for (const char* quote : {"'", "\u2018", "\u2019", "\u201A", "\u201B"}) {
    out = text::ReplaceAll(out, quote, std::string(quote) + quote);
  }
  return out;
}

Status printWithPowerShell(const std::string& file, const PrinterConfig& config) {
  Log("printPDFWindows: falling back to PowerShell PrintTo verb");
  const std::string command =
      "Start-Process -FilePath '" + quotedForPowerShell(file) +
      "' -Verb PrintTo -ArgumentList '" + quotedForPowerShell(config.PrinterName) +
      "' -WindowStyle Hidden";
  Result<std::string> ran = runPowerShell("PrintTo", command);
  if (!ran) return Fail(ran.error());
  Log("printPDFWindows: PowerShell PrintTo command started");
  return {};
}

}  // namespace

std::string outputDir() {
  std::string dir = platform::GetenvTrimmed("ONDREL_PDF_OUTPUT_DIR");
  if (!dir.empty()) return dir;
  if (Result<std::string> cwd = platform::WorkingDir()) return *cwd;
  return platform::TempDir();
}

Result<std::string> SavePDF(std::string_view pdf) {
  const std::string dir = outputDir();
  Log("saving PDF to directory: " + dir);
  Result<std::string> path = writeNewPDF(dir, pdf);
  if (path) Log("saved PDF to: " + *path);
  return path;
}

Status PrintPDF(std::string_view pdf, PrinterConfig config) {
  Log("printing PDF: printer=" + text::Quote(config.PrinterName) +
      ", copies=" + std::to_string(config.Copies));
  Result<std::string> path = writeNewPDF(platform::TempDir(), pdf);
  if (!path) return Fail(path.error());
  Log("using " + std::string(backendName()) + " PDF printing backend");
  if (Status printed = printWithBackend(*path, config); !printed) {
    (void)platform::RemoveFile(*path);
    return printed;
  }
  // The printing program may still be reading the file.
  tempFileRemover().Schedule(*path);
  return {};
}

Status printPDFWindows(const std::string& path, const PrinterConfig& config) {
  Log("printPDFWindows: printer=" + text::Quote(config.PrinterName) +
      ", copies=" + std::to_string(config.Copies));
  if (config.PrinterName.empty()) return Fail("printer_name is not set");
  const std::string file = platform::AbsolutePath(path).value_or(path);

  if (const std::string sumatra = findSumatraPDF(); !sumatra.empty()) {
    return printWithSumatra(sumatra, file, config);
  }
  if (const std::string adobe = findAdobePDF(); !adobe.empty()) {
    Status printed = printWithAdobe(adobe, file, config);
    if (printed) return printed;
    Log("printPDFWindows: Adobe print failed: " + printed.error().message());
  }
  return printWithPowerShell(file, config);
}

std::string findSumatraPDF() {
  return findViewer("ONDREL_SUMATRA_PDF", {"SumatraPDF.exe"}, kSumatraLocations);
}

std::string findAdobePDF() {
  return findViewer("ONDREL_ADOBE_PDF", {"AcroRd32.exe", "Acrobat.exe"},
                    kAdobeLocations);
}

}  // namespace ferrolo::printer
