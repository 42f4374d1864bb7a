// The Windows printing chain (SumatraPDF, Adobe, PowerShell PrintTo), run
// against stand-in programs that record how they were called.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "printer/pdf_print.h"
#include "support/fake_program.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace ferrolo::printer {
namespace {

using testing::Calls;

// kRecording writes a program that records its arguments and prints the given output with the
// given exit status. kBroken writes one that fails to start, which surfaces as an Exec format
// error.
enum class Kind { kRecording, kBroken };

// A program placed under the PATH folder. output and status are used only for kRecording.
struct Fake {
  std::string path;  // relative to the PATH folder
  Kind kind = Kind::kRecording;
  std::string output = "";
  int status = 0;
};

struct ChainCase {
  std::string name;
  std::string printer;
  // Signed, so that zero and negative copy counts can be tried.
  std::int64_t copies;
  std::vector<Fake> fakes;
  std::map<std::string, std::string> env;
  // Absent means printing must succeed; otherwise, the exact error once placeholders are filled
  // in.
  std::optional<std::string> error;
  std::map<std::string, Calls> calls;  // by fake path; the others get none
  // Expected log lines, in order, with placeholders.
  std::vector<std::string> log;
};

// Placeholders in the cases: {bin} is the PATH folder, {file} the
// absolute path of the document.
const std::string kPrintToCommand = "Start-Process -FilePath '{file}' -Verb PrintTo";

// The rules these cases fix: an empty printer name fails before any search. SumatraPDF comes
// first, from the environment and then PATH; it runs once whatever the copy count, and if it
// cannot start that is the final error. Otherwise Adobe is started once per copy, and at least
// once for zero or negative counts.
std::vector<ChainCase> chainCases() {
  // Arguments given to an executable named AcroRd32.exe in any case. Other Adobe executables get
  // only /t, the file and the printer.
  const std::vector<std::string> reader = {"/n", "/h", "/s", "/t", "{file}", "Caja 1"};
  // Opening log line for the Caja 1 cases; each case appends its copy count.
  const std::string head = "printPDFWindows: printer=\"Caja 1\", copies=";
  // If Adobe cannot start, its error is logged and the PowerShell PrintTo verb runs once.
  // powershell is used before pwsh. Straight and typographic single quotes in the printer name are
  // doubled inside the quoted argument. A non-zero exit is an error carrying the trimmed output.
  // With no program at all, the error reports PowerShell missing.
  return {
      {"SumatraPDF prints one copy of three",
       "Caja 1", 3,
       {{"SumatraPDF.exe"}, {"AcroRd32.exe"}, {"powershell"}},
       {},
       std::nullopt,
       {{"SumatraPDF.exe", {{"-print-to", "Caja 1", "-silent", "{file}"}}}},
       {head + "3", "printPDFWindows: using SumatraPDF: {bin}/SumatraPDF.exe",
        "printPDFWindows: SumatraPDF print command started"}},
      {"Adobe Reader is started once per copy",
       "Caja 1", 3,
       {{"AcroRd32.exe"}, {"Acrobat.exe"}, {"powershell"}},
       {},
       std::nullopt,
       {{"AcroRd32.exe", {reader, reader, reader}}},
       {head + "3", "printPDFWindows: using Adobe: {bin}/AcroRd32.exe",
        "printPDFWindows: Adobe print command started"}},
      {"zero copies start Adobe Reader once",
       "Caja 1", 0, {{"AcroRd32.exe"}}, {}, std::nullopt,
       {{"AcroRd32.exe", {reader}}},
       {head + "0", "printPDFWindows: using Adobe: {bin}/AcroRd32.exe",
        "printPDFWindows: Adobe print command started"}},
      {"negative copies start Adobe Reader once",
       "Caja 1", -1, {{"AcroRd32.exe"}}, {}, std::nullopt,
       {{"AcroRd32.exe", {reader}}},
       {head + "-1", "printPDFWindows: using Adobe: {bin}/AcroRd32.exe",
        "printPDFWindows: Adobe print command started"}},
      {"another Adobe executable gets only /t",
       "Caja 1", 2, {{"opt/Acrobat.exe"}, {"AcroRd32.exe"}},
       {{"ONDREL_ADOBE_PDF", " {bin}/opt/Acrobat.exe "}}, std::nullopt,
       {{"opt/Acrobat.exe", {{"/t", "{file}", "Caja 1"}, {"/t", "{file}", "Caja 1"}}}},
       {head + "2", "printPDFWindows: using Adobe: {bin}/opt/Acrobat.exe",
        "printPDFWindows: Adobe print command started"}},
      {"Adobe Reader is recognised in any case",
       "Caja 1", 1, {{"opt/ACRORD32.EXE"}},
       {{"ONDREL_ADOBE_PDF", "{bin}/opt/ACRORD32.EXE"}}, std::nullopt,
       {{"opt/ACRORD32.EXE", {reader}}},
       {head + "1", "printPDFWindows: using Adobe: {bin}/opt/ACRORD32.EXE",
        "printPDFWindows: Adobe print command started"}},
      {"a missing ONDREL_SUMATRA_PDF falls through to PATH",
       "Caja 1", 1, {{"SumatraPDF.exe"}},
       {{"ONDREL_SUMATRA_PDF", "{bin}/missing/SumatraPDF.exe"}}, std::nullopt,
       {{"SumatraPDF.exe", {{"-print-to", "Caja 1", "-silent", "{file}"}}}},
       {head + "1", "printPDFWindows: using SumatraPDF: {bin}/SumatraPDF.exe",
        "printPDFWindows: SumatraPDF print command started"}},
      {"ONDREL_SUMATRA_PDF comes before PATH",
       "Caja 1", 1, {{"SumatraPDF.exe"}, {"opt/Sumatra.exe"}},
       {{"ONDREL_SUMATRA_PDF", "{bin}/opt/Sumatra.exe"}}, std::nullopt,
       {{"opt/Sumatra.exe", {{"-print-to", "Caja 1", "-silent", "{file}"}}}},
       {head + "1", "printPDFWindows: using SumatraPDF: {bin}/opt/Sumatra.exe",
        "printPDFWindows: SumatraPDF print command started"}},
      {"a SumatraPDF that cannot start is an error without fallback",
       "Caja 1", 1,
       {{"SumatraPDF.exe", Kind::kBroken}, {"AcroRd32.exe"}, {"powershell"}},
       {}, "sumatra print failed: start {bin}/SumatraPDF.exe: Exec format error",
       {},
       {head + "1", "printPDFWindows: using SumatraPDF: {bin}/SumatraPDF.exe"}},
      {"an Adobe that cannot start falls back to PowerShell",
       "Caja 1", 2, {{"AcroRd32.exe", Kind::kBroken}, {"powershell"}}, {},
       std::nullopt,
       {{"powershell", {{"-NoProfile", "-Command", kPrintToCommand +
                         " -ArgumentList 'Caja 1' -WindowStyle Hidden"}}}},
       {head + "2", "printPDFWindows: using Adobe: {bin}/AcroRd32.exe",
        "printPDFWindows: Adobe print failed: adobe print failed: start "
        "{bin}/AcroRd32.exe: Exec format error",
        "printPDFWindows: falling back to PowerShell PrintTo verb",
        "printPDFWindows: PowerShell PrintTo command started"}},
      {"single quotes are doubled in the PowerShell command",
       "Caja 'A'", 1, {{"powershell"}, {"pwsh"}}, {}, std::nullopt,
       {{"powershell", {{"-NoProfile", "-Command", kPrintToCommand +
                         " -ArgumentList 'Caja ''A''' -WindowStyle Hidden"}}}},
       {"printPDFWindows: printer=\"Caja 'A'\", copies=1",
        "printPDFWindows: falling back to PowerShell PrintTo verb",
        "printPDFWindows: PowerShell PrintTo command started"}},
      {"typographic single quotes are doubled too",
       "Caja \u2019A\u2019", 1, {{"pwsh"}}, {}, std::nullopt,
       {{"pwsh", {{"-NoProfile", "-Command", kPrintToCommand +
                   " -ArgumentList 'Caja \u2019\u2019A\u2019\u2019' -WindowStyle Hidden"}}}},
       {"printPDFWindows: printer=\"Caja \u2019A\u2019\", copies=1",
        "printPDFWindows: falling back to PowerShell PrintTo verb",
        "printPDFWindows: PowerShell PrintTo command started"}},
      {"PowerShell exiting non-zero is an error with its output",
       "Caja 1", 1, {{"powershell", Kind::kRecording, "\r\n Start-Process : denied \r\n", 1}},
       {}, "powershell PrintTo failed: exit status 1: Start-Process : denied",
       {{"powershell", {{"-NoProfile", "-Command", kPrintToCommand +
                         " -ArgumentList 'Caja 1' -WindowStyle Hidden"}}}},
       {head + "1", "printPDFWindows: falling back to PowerShell PrintTo verb"}},
      {"no program at all",
       "Caja 1", 1, {}, {}, "powershell not found: powershell executable not found", {},
       {head + "1", "printPDFWindows: falling back to PowerShell PrintTo verb"}},
      {"an empty printer name fails before any search",
       "", 1, {{"SumatraPDF.exe"}, {"AcroRd32.exe"}, {"powershell"}}, {},
       "printer_name is not set", {},
       {"printPDFWindows: printer=\"\", copies=1"}},
  };
}

// Replaces {bin} with the PATH folder and {file} with the document's absolute path.
std::string expand(std::string s, const std::string& bin, const std::string& file) {
  return text::ReplaceAll(text::ReplaceAll(s, "{bin}", bin), "{file}", file);
}

// Applies the string expand to every argument of every call. calls is taken by value, so the case
// table is left untouched.
Calls expand(Calls calls, const std::string& bin, const std::string& file) {
  for (auto& call : calls) {
    for (auto& arg : call) arg = expand(arg, bin, file);
  }
  return calls;
}

TEST(PrintPDFWindowsTest, ChoosesAndCallsTheProgram) {
  for (const ChainCase& c : chainCases()) {
    SCOPED_TRACE(c.name);
    testing::TempDir bin, work;
    // The expected {file} is this absolute path, while printPDFWindows is handed the relative name
    // job.pdf.
    const std::string file = work / "job.pdf";
    testing::WriteFile(file, "%PDF-1.4\n");
    // opt exists in every case, for programs reached through environment variables.
    std::filesystem::create_directory(bin.path() / "opt");
    for (const Fake& fake : c.fakes) {
      if (fake.kind == Kind::kBroken) {
        testing::WriteBrokenProgram(bin.path() / fake.path);
      } else {
        testing::WriteFakeProgram(bin.path() / fake.path, fake.output, fake.status);
      }
    }
    testing::ScopedEnv env;
    env.Set("PATH", bin.path().string());
    // Clearing these keeps settings from the machine running the tests out of the search.
    for (const char* name : {"ONDREL_SUMATRA_PDF", "ONDREL_ADOBE_PDF", "SystemRoot", "WINDIR"}) {
      env.Set(name, std::nullopt);
    }
    for (const auto& [name, value] : c.env) env.Set(name, expand(value, bin.path(), file));
    // A relative path is handed on made absolute.
    const std::filesystem::path cwd = std::filesystem::current_path();
    // Working from work makes job.pdf resolve to the written document.
    std::filesystem::current_path(work.path());
    testing::LogCapture log;

    PrinterConfig config = DefaultPrinterConfig(c.printer);
    config.Copies = c.copies;
    Status printed = printPDFWindows("job.pdf", config);
    // Restored right after the call, so the checks below run from the original folder.
    std::filesystem::current_path(cwd);

    // Success and failure are compared as optional messages, so one expectation checks both the
    // outcome and the exact error.
    EXPECT_EQ(printed ? std::nullopt : std::optional(printed.error().message()),
              c.error ? std::optional(expand(*c.error, bin.path(), file)) : std::nullopt);
    for (const Fake& fake : c.fakes) {
      SCOPED_TRACE(fake.path);
      // A program missing from the case's calls map must not have been called at all.
      const auto want = c.calls.contains(fake.path) ? c.calls.at(fake.path) : Calls{};
      // The expected number of calls is handed to the helper with the path, and what it returns is
      // compared with the filled-in calls.
      EXPECT_EQ(testing::WaitForFakeProgramCalls(bin.path() / fake.path, want.size()),
                expand(want, bin.path(), file));
    }
    std::vector<std::string> want_log;
    for (const std::string& line : c.log) want_log.push_back(expand(line, bin.path(), file));
    // Log lines must match exactly and in order, so an extra or missing step fails the case.
    EXPECT_EQ(log.Messages(), want_log);
  }
}

}  // namespace
}  // namespace ferrolo::printer
