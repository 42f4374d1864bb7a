// Where findSumatraPDF and findAdobePDF look, in order. The Windows install
// locations are plain relative names on POSIX systems, so files with those
// names in the working folder stand in for installed programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "printer/pdf_print.h"
#include "support/fake_program.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace ferrolo::printer {
namespace {

namespace fs = std::filesystem;

// Full Windows install paths, compared as plain strings; the expected results in the cases use
// them unchanged.
const std::string kReader = "C:\\Program Files\\Adobe\\Acrobat Reader\\Reader\\AcroRd32.exe";
const std::string kReaderDC86 =
    "C:\\Program Files (x86)\\Adobe\\Acrobat Reader DC\\Reader\\AcroRd32.exe";
const std::string kAcrobat2020 = "C:\\Program Files\\Adobe\\Acrobat 2020\\Acrobat\\Acrobat.exe";
const std::string kAcrobatDC86 =
    "C:\\Program Files (x86)\\Adobe\\Acrobat DC\\Acrobat\\Acrobat.exe";
const std::string kSumatra = "C:\\Program Files\\SumatraPDF\\SumatraPDF.exe";
const std::string kSumatra86 = "C:\\Program Files (x86)\\SumatraPDF\\SumatraPDF.exe";

// Fixes the search order: first a trimmed environment variable naming an existing file, then PATH,
// then the install locations. Program Files SumatraPDF comes before the x86 one. In both rows
// offering both, a Reader path wins over an Acrobat path. On PATH, AcroRd32.exe is preferred over
// Acrobat.exe, and an environment path to a missing file is skipped.
TEST(FindViewerTest, EnvironmentThenPathThenInstallLocations) {
  struct Case {
    std::string name;
    std::map<std::string, std::string> env;  // {bin}: the PATH folder
    std::vector<std::string> on_path;
    std::vector<std::string> installed;
    std::string sumatra;
    std::string adobe;
  };
  const Case cases[] = {
      {"nothing", {}, {}, {}, "", ""},
      {"install locations in order", {}, {}, {kAcrobatDC86, kAcrobat2020, kReaderDC86, kSumatra86},
       kSumatra86, kReaderDC86},
      {"the first install location", {}, {}, {kSumatra86, kSumatra, kAcrobat2020, kReader},
       kSumatra, kReader},
      {"PATH before install locations", {}, {"Acrobat.exe", "SumatraPDF.exe"}, {kReader, kSumatra},
       "{bin}/SumatraPDF.exe", "{bin}/Acrobat.exe"},
      {"AcroRd32.exe before Acrobat.exe", {}, {"Acrobat.exe", "AcroRd32.exe"}, {},
       "", "{bin}/AcroRd32.exe"},
      {"environment first",
       {{"ONDREL_SUMATRA_PDF", " {bin}/opt/S.exe "}, {"ONDREL_ADOBE_PDF", "{bin}/opt/A.exe"}},
       {"AcroRd32.exe", "SumatraPDF.exe"}, {kReader, kSumatra},
       "{bin}/opt/S.exe", "{bin}/opt/A.exe"},
      {"missing environment paths are ignored",
       {{"ONDREL_SUMATRA_PDF", "{bin}/none.exe"}, {"ONDREL_ADOBE_PDF", "{bin}/none.exe"}},
       {}, {kAcrobat2020, kSumatra}, kSumatra, kAcrobat2020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir bin, work;
    // opt/S.exe and opt/A.exe exist in every case, so environment values pointing there are valid
    // while none.exe is not.
    fs::create_directory(bin.path() / "opt");
    for (const char* name : {"S.exe", "A.exe"}) testing::WriteFile(bin.path() / "opt" / name, "");
    for (const std::string& name : c.on_path) testing::WriteFakeProgram(bin.path() / name);
    for (const std::string& name : c.installed) testing::WriteFile(work.path() / name, "");
    testing::ScopedEnv env;
    env.Set("PATH", bin.path().string());
    env.Set("ONDREL_SUMATRA_PDF", std::nullopt);
    env.Set("ONDREL_ADOBE_PDF", std::nullopt);
    for (const auto& [name, value] : c.env) {
      // {bin} is filled in with the PATH folder, both in the variables and in the expected paths
      // below.
      env.Set(name, text::ReplaceAll(value, "{bin}", bin.path().string()));
    }
    const fs::path cwd = fs::current_path();
    // Working from work makes the install-location names resolve to the files written there.
    fs::current_path(work.path());

    EXPECT_EQ(findSumatraPDF(), text::ReplaceAll(c.sumatra, "{bin}", bin.path().string()));
    EXPECT_EQ(findAdobePDF(), text::ReplaceAll(c.adobe, "{bin}", bin.path().string()));
    // Restored before the next case, so each case starts from the original folder.
    fs::current_path(cwd);
  }
}

}  // namespace
}  // namespace ferrolo::printer
