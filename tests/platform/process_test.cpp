/*
 * Tests the process helpers: LookPath's search of PATH, Run's captured output and exit status,
 * Process::Start with Wait, and the quoting that joins arguments into one Windows command line.
 * Fake programs and scripts in temporary folders stand in for real tools.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_program.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace ferrolo::platform {
namespace {

using testing::TempDir;

TEST(LookPathTest, FindsExecutableFilesInAbsolutePathFolders) {
  TempDir first, second, relative_base;
  testing::WriteFakeProgram(second.path() / "SumatraPDF.exe");
  testing::WriteFile(first.path() / "AcroRd32.exe", "not executable");
  testing::WriteFakeProgram(second.path() / "AcroRd32.exe");
  std::filesystem::create_directory(first.path() / "pwsh");
  // Placed in the working folder set below, so finding it would mean a relative PATH entry was
  // searched.
  testing::WriteFakeProgram(relative_base.path() / "powershell");

  // "." and "" would find programs relative to the working folder.
  const std::string path = first.path().string() + "::.:" + second.path().string();
  testing::ScopedEnv env;
  env.Set("PATH", path);
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(relative_base.path());

  struct Case {
    std::string name;
    std::string want;
  };
  const Case cases[] = {
      {"SumatraPDF.exe", second / "SumatraPDF.exe"},
      {"AcroRd32.exe", second / "AcroRd32.exe"},  // the first is not executable
      {"sumatrapdf.exe", ""},                      // names are exact
      {"pwsh", ""},                                // a folder is no program
      {"powershell", ""},                          // only in the working folder
      {second / "SumatraPDF.exe", second / "SumatraPDF.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LookPath(c.name), c.want);
  }
  // Reached even when a lookup fails, since the checks are non-fatal expectations.
  std::filesystem::current_path(cwd);
}

TEST(RunTest, CapturesOutputAndErrorTogetherWithTheExitStatus) {
  struct Case {
    std::string name;
    std::string script;
    std::string output;
    std::optional<std::string> error;
  };
  const Case cases[] = {
      {"success", "echo out; echo err >&2; echo out2", "out\nerr\nout2\n", std::nullopt},
      {"non-zero exit", "printf 'failed'; exit 3", "failed", "exit status 3"},
      {"empty input", "cat; echo done", "done\n", std::nullopt},
      {"killed", "kill -TERM $$", "", "signal: Terminated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Standard error lands in the same output in the order written, as the success case shows with
    // err between out and out2; the empty-input case ends only because cat meets end of input at
    // once.
    RunOutput run = platform::Run("/bin/sh", {"-c", c.script});
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.status ? std::nullopt : std::optional(run.status.error().message()),
              c.error);
  }
}

TEST(RunTest, ReportsAProgramThatCannotStart) {
  TempDir dir;
  testing::WriteBrokenProgram(dir.path() / "broken");
  struct Case {
    std::string program;
    std::string error;
  };
  // A missing file and a file the system refuses to execute both fail at start, with the system
  // error's text after the path; Start then returns no value.
  const Case cases[] = {
      {dir / "missing", "start " + (dir / "missing") + ": No such file or directory"},
      {dir / "broken", "start " + (dir / "broken") + ": Exec format error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    RunOutput run = platform::Run(c.program, {});
    ASSERT_FALSE(run.status);
    EXPECT_EQ(run.status.error().message(), c.error);
    EXPECT_FALSE(Process::Start(c.program, {}).has_value());
  }
}

TEST(ProcessTest, StartsWithSeparateArgumentsAndWaits) {
  TempDir dir;
  const std::filesystem::path program = dir.path() / "viewer";
  testing::WriteFakeProgram(program, "", 4);
  // Quotes, an empty string, blanks and a trailing backslash; the recorded calls must show each as
  // one argument, unchanged.
  const std::vector<std::string> args = {"-print-to", "Caja 'A' \"1\"", "", "a b\\"};

  Result<Process> process = Process::Start(program.string(), args);
  ASSERT_TRUE(process.has_value()) << process.error().message();
  Status ended = process->Wait();
  ASSERT_FALSE(ended);
  EXPECT_EQ(ended.error().message(), "exit status 4");
  EXPECT_EQ(testing::FakeProgramCalls(program), testing::Calls{args});
}

TEST(WindowsCommandLineTest, QuotesLikeTheRuntimeSplits) {
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::string want;
  };
  // Quoting follows the C runtime's splitting rules: an argument is quoted only when empty or
  // holding a blank or tab, a quote gets a backslash, and backslashes are doubled only before a
  // quote. Two backslashes then a quote thus become five backslashes and the quote, four for the
  // two and one escaping it; a trailing backslash is doubled so it cannot escape the closing
  // quote.
  const Case cases[] = {
      {"plain", {"-print-to", "Caja1", "-silent"}, "prog -print-to Caja1 -silent"},
      {"blanks", {"Caja 1", "C:\\Temp\\ondrel-1.pdf"}, "prog \"Caja 1\" C:\\Temp\\ondrel-1.pdf"},
      {"empty", {""}, "prog \"\""},
      {"quote", {"a\"b"}, "prog \"a\\\"b\""},
      {"backslashes before a quote", {"a\\\\\"b"}, "prog \"a\\\\\\\\\\\"b\""},
      {"trailing backslash", {"C:\\My Files\\"}, "prog \"C:\\My Files\\\\\""},
      {"tab", {"a\tb"}, "prog \"a\tb\""},
      {"single quotes untouched", {"Caja 'A'"}, "prog \"Caja 'A'\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WindowsCommandLine("prog", c.args), c.want);
  }
  // The program name is quoted by the same rule, and with no arguments nothing follows it.
  EXPECT_EQ(WindowsCommandLine("C:\\Program Files\\SumatraPDF\\SumatraPDF.exe", {}),
            "\"C:\\Program Files\\SumatraPDF\\SumatraPDF.exe\"");
}

}  // namespace
}  // namespace ferrolo::platform
