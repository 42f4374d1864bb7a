/*
 * Checks where powerShellPath looks for PowerShell. Each case makes a temporary folder whose bin
 * subfolder is the whole PATH, fills it with fake programs, and sets SystemRoot or WINDIR with
 * {root} replaced by that folder. The result must be the expected path under the folder, or the
 * not-found error.
 */
#include "printer/powershell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "support/fake_program.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace ferrolo::printer {
namespace {

const std::string kInstalled = "Windows/System32/WindowsPowerShell/v1.0/powershell.exe";

TEST(PowerShellPathTest, SearchesPathThenTheWindowsFolder) {
  struct Case {
    std::string name;
    std::vector<std::string> on_path;
    std::map<std::string, std::string> env;  // {root} is the test folder
    std::string want;                        // "" for the error
  };
  // The cases show that a PATH hit wins even when SystemRoot is set, and that SystemRoot is
  // trimmed. WINDIR is used only when SystemRoot is unset or blank, so a SystemRoot without
  // PowerShell gives the error.
  const Case cases[] = {
      {"powershell.exe first", {"pwsh", "powershell", "powershell.exe"}, {}, "bin/powershell.exe"},
      {"then powershell", {"pwsh.exe", "powershell"}, {}, "bin/powershell"},
      {"then pwsh.exe", {"pwsh", "pwsh.exe"}, {}, "bin/pwsh.exe"},
      {"then pwsh", {"pwsh"}, {{"SystemRoot", "{root}/Windows"}}, "bin/pwsh"},
      {"SystemRoot", {}, {{"SystemRoot", " {root}/Windows "}, {"WINDIR", "{root}/none"}}, kInstalled},
      {"WINDIR when SystemRoot is unset", {}, {{"WINDIR", "{root}/Windows"}}, kInstalled},
      {"WINDIR when SystemRoot is blank", {}, {{"SystemRoot", " "}, {"WINDIR", "{root}/Windows"}}, kInstalled},
      {"SystemRoot without PowerShell", {}, {{"SystemRoot", "{root}/bin"}, {"WINDIR", "{root}/Windows"}}, ""},
      {"nothing", {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir root;
    std::filesystem::create_directories(root.path() / "bin");
    std::filesystem::create_directories(root.path() / kInstalled);  // anything existing will do
    for (const std::string& name : c.on_path) testing::WriteFakeProgram(root.path() / "bin" / name);
    testing::ScopedEnv env;
    env.Set("PATH", (root.path() / "bin").string());
    // Cleared first so values from the machine running the test cannot reach cases that leave them
    // unset.
    env.Set("SystemRoot", std::nullopt);
    env.Set("WINDIR", std::nullopt);
    for (const auto& [name, value] : c.env) {
      env.Set(name, text::ReplaceAll(value, "{root}", root.path().string()));
    }

    Result<std::string> found = powerShellPath();
    if (c.want.empty()) {
      ASSERT_FALSE(found);
      EXPECT_EQ(found.error().message(), "powershell executable not found");
    } else {
      EXPECT_EQ(found.value_or(""), root / c.want);
    }
  }
}

}  // namespace
}  // namespace ferrolo::printer
