/*
 * Tests the printer-name helpers and the Windows printer listing. uniqueNonEmpty trims names,
 * drops blank ones and keeps the first of each exact repeat, in order. withAsPDF puts as_pdf first
 * and removes any name equal to it in any case. listPrintersWindows is run against a recording
 * program that is alone on PATH, and its result, log lines and arguments are all checked.
 */
#include "printer/discovery.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/fake_program.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace ferrolo::printer {
namespace {

using Names = std::vector<std::string>;

TEST(UniqueNonEmptyTest, TrimsAndDropsEmptiesAndRepeats) {
  struct Case {
    std::string name;
    Names in;
    Names want;
  };
  // The no-break space U+00A0 counts as blank as well. Repeats are compared after trimming, so "
  // B" repeats "B" and is dropped.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"trimmed", {" Caja 1\r", "\tCaja 2 "}, {"Caja 1", "Caja 2"}},
      {"empty and blank", {"", " ", "\u00a0", "Caja"}, {"Caja"}},
      {"first occurrence wins", {"B", "A", " B", "A "}, {"B", "A"}},
      {"case matters", {"Printer", "printer"}, {"Printer", "printer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(uniqueNonEmpty(c.in), c.want);
  }
}

TEST(WithAsPDFTest, PutsAsPdfFirstOnlyOnce) {
  struct Case {
    std::string name;
    Names in;
    Names want;
  };
  // Any trimmed name equal to as_pdf, ignoring case, is dropped in favour of the single lowercase
  // entry. A name that merely contains it stays.
  const Case cases[] = {
      {"no printers", {}, {"as_pdf"}},
      {"installed As_Pdf", {"Caja 1", "As_Pdf", " as_pdf ", "AS_PDF"}, {"as_pdf", "Caja 1"}},
      {"names differing in case", {"Printer", "printer"}, {"as_pdf", "Printer", "printer"}},
      {"blanks", {" Caja 2 ", "", "Caja 2"}, {"as_pdf", "Caja 2"}},
      {"as_pdf within a name stays", {"as_pdf 2"}, {"as_pdf", "as_pdf 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(withAsPDF(c.in), c.want);
  }
}

TEST(ListPrintersWindowsTest, ReadsGetPrinterOutput) {
  struct Case {
    std::string name;
    bool installed;
    std::string output;
    int status;
    std::optional<Names> want;
    std::string error;
    std::vector<std::string> log;
  };
  const std::string listing = "listing Windows printers via PowerShell Get-Printer";
  // The found count covers non-blank lines before repeats are removed. The first case has three
  // such lines but yields two names.
  const Case cases[] = {
      {"Windows line ends and a repeat", true, "Caja 1\r\nCaja 2\r\n\r\nCaja 1\r\n", 0,
       Names{"Caja 1", "Caja 2"}, "", {listing, "found 3 Windows printer(s)"}},
      {"blanks around names", true, "  Caja 1 \n\tAs_Pdf", 0, Names{"Caja 1", "As_Pdf"}, "",
       {listing, "found 2 Windows printer(s)"}},
      {"no output", true, "", 0, Names{}, "", {listing, "found 0 Windows printer(s)"}},
      {"non-zero exit", true, "Get-Printer : The spooler service is not reachable.\r\n", 1,
       std::nullopt,
       "powershell Get-Printer failed: exit status 1: Get-Printer : The spooler service is not "
       "reachable.",
       {listing}},
      {"no PowerShell", false, "", 0, std::nullopt,
       "powershell not found: powershell executable not found", {listing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir bin;
    // With installed false no program is written, so the PATH folder stays empty.
    if (c.installed) testing::WriteFakeProgram(bin.path() / "powershell", c.output, c.status);
    testing::ScopedEnv env;
    env.Set("PATH", bin.path().string());
    // SystemRoot and WINDIR are cleared too, leaving the PATH folder as the only location this
    // test sets up.
    env.Set("SystemRoot", std::nullopt);
    env.Set("WINDIR", std::nullopt);
    testing::LogCapture log;

    Result<Names> names = listPrintersWindows();
    if (c.want) {
      // value_or turns an unexpected failure into a mismatch against a one-name list instead of a
      // crash.
      EXPECT_EQ(names.value_or(Names{"failed"}), *c.want);
    } else {
      ASSERT_FALSE(names);
      EXPECT_EQ(names.error().message(), c.error);
    }
    EXPECT_EQ(log.Messages(), c.log);
    if (c.installed) {
      // The program must have been called exactly once, with these three arguments.
      EXPECT_EQ(testing::FakeProgramCalls(bin.path() / "powershell"),
                (testing::Calls{{"-NoProfile", "-Command",
                                 "Get-Printer | Select-Object -ExpandProperty Name"}}));
    }
  }
}

TEST(ListPrintersWindowsTest, KeepsWhatPowerShellWritesToStandardError) {
  testing::TempDir bin;
  // Only pwsh exists here. What it writes to standard error is read along with standard output, so
  // the warning line comes back as a printer name.
  testing::WriteFakeProgram(bin.path() / "pwsh", "Caja 1\r\n", 0, "WARNING: slow\r\n");
  testing::ScopedEnv env;
  env.Set("PATH", bin.path().string());
  EXPECT_EQ(listPrintersWindows().value_or(Names{}), (Names{"Caja 1", "WARNING: slow"}));
}

}  // namespace
}  // namespace ferrolo::printer
