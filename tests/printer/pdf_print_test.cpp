/*
 * Tests where PDFs are saved and how PrintPDF fails before reaching a printer. outputDir reads
 * ONDREL_PDF_OUTPUT_DIR, trimmed, and falls back to the working folder. SavePDF writes a new
 * ondrel-<digits>.pdf there and logs the folder and then the final path. Each test sets variables
 * through ScopedEnv, captures the log, and checks files in temporary folders.
 */
#include "printer/pdf_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace ferrolo::printer {
namespace {

namespace fs = std::filesystem;

// Lists every entry of dir; used to count saved files and to show that nothing was left.
std::vector<fs::path> filesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  return files;
}

// Runs the test body with `dir` as the working folder.
class InFolder {
 public:
  // The old folder is taken before changing, so the destructor can return to it even when an
  // ASSERT ends the test early.
  explicit InFolder(const fs::path& dir) : previous_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~InFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

TEST(OutputDirTest, TrimmedVariableElseWorkingFolder) {
  testing::TempDir cwd;
  InFolder in(cwd.path());
  struct Case {
    std::optional<std::string> value;
    std::string want;
  };
  // These expected values call current_path after InFolder has moved into the temporary folder, so
  // blank and unset both mean that folder.
  const Case cases[] = {
      {" out ", "out"},
      {"/srv/pdf", "/srv/pdf"},
      {"  ", fs::current_path().string()},
      {std::nullopt, fs::current_path().string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.value_or("(unset)"));
    testing::ScopedEnv env;
    env.Set("ONDREL_PDF_OUTPUT_DIR", c.value);
    EXPECT_EQ(outputDir(), c.want);
  }
}

TEST(SavePDFTest, CreatesANewFileInTheOutputFolder) {
  testing::TempDir cwd;
  InFolder in(cwd.path());
  fs::create_directory("out");
  struct Case {
    std::string name;
    std::optional<std::string> dir;
    std::string folder;  // as logged and as the path begins
  };
  // A relative setting stays relative in the returned path and in the log rather than being made
  // absolute.
  const Case cases[] = {
      {"relative folder", " out ", "out"},
      {"absolute folder", cwd / "out", cwd / "out"},
      {"working folder", std::nullopt, fs::current_path().string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScopedEnv env;
    env.Set("ONDREL_PDF_OUTPUT_DIR", c.dir);
    testing::LogCapture log;

    Result<std::string> path = SavePDF("%PDF-1.4 saved");

    ASSERT_TRUE(path.has_value()) << path.error().message();
    // The file name is ondrel- followed by one or more digits, inside the trimmed folder.
    EXPECT_TRUE(std::regex_match(*path, std::regex(c.folder + "/ondrel-[0-9]+\\.pdf")))
        << *path;
    EXPECT_EQ(testing::ReadFile(*path), "%PDF-1.4 saved");
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "saving PDF to directory: " + c.folder,
                                  "saved PDF to: " + *path}));
  }
}

TEST(SavePDFTest, NamesEveryFileAnew) {
  testing::TempDir out;
  testing::ScopedEnv env;
  env.Set("ONDREL_PDF_OUTPUT_DIR", out.path().string());
  testing::LogCapture log;
  // Twenty saves in quick succession must give twenty distinct files.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(SavePDF("x").has_value());
  EXPECT_EQ(filesIn(out.path()).size(), 20u);
}

TEST(SavePDFTest, FailsWithoutCreatingAMissingFolder) {
  testing::TempDir root;
  const std::string missing = root / "missing";
  testing::ScopedEnv env;
  env.Set("ONDREL_PDF_OUTPUT_DIR", missing);
  testing::LogCapture log;

  Result<std::string> path = SavePDF("%PDF-1.4");

  ASSERT_FALSE(path.has_value());
  EXPECT_TRUE(std::regex_match(
      path.error().message(),
      std::regex("open " + missing + "/ondrel-[0-9]+\\.pdf: No such file or directory")))
      << path.error().message();
  // The save fails at opening the file and does not create the folder. Only the first log line
  // appears.
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"saving PDF to directory: " + missing});
}

// Printing errors that come before the printer is reached remove the
// temporary file at once, on every back end.
TEST(PrintPDFTest, RemovesTheTemporaryFileAtOnceOnFailure) {
  testing::TempDir tmp;
  testing::ScopedEnv env;
  env.Set("TMPDIR", tmp.path().string());
  testing::LogCapture log;

  // The empty printer name is the failure here. TMPDIR must be empty afterwards, and the log still
  // opens with the printer and copy count.
  Status printed = PrintPDF("%PDF-1.4", DefaultPrinterConfig(""));

  ASSERT_FALSE(printed);
  EXPECT_EQ(printed.error().message(), "printer_name is not set");
  EXPECT_EQ(filesIn(tmp.path()), std::vector<fs::path>{});
  EXPECT_EQ(log.Messages().front(), "printing PDF: printer=\"\", copies=1");
}

TEST(PrintPDFTest, FailsWhenTheTemporaryFileCannotBeCreated) {
  testing::TempDir tmp;
  testing::ScopedEnv env;
  env.Set("TMPDIR", tmp / "missing");
  testing::LogCapture log;

  // TMPDIR names a missing folder, so creating the temporary file fails with an open error.
  // Nothing past the opening log line is logged.
  Status printed = PrintPDF("%PDF-1.4", DefaultPrinterConfig("Caja 1"));

  ASSERT_FALSE(printed);
  EXPECT_TRUE(printed.error().message().starts_with("open " + (tmp / "missing") + "/ondrel-"))
      << printed.error().message();
  EXPECT_EQ(log.Messages(),
            std::vector<std::string>{"printing PDF: printer=\"Caja 1\", copies=1"});
}

}  // namespace
}  // namespace ferrolo::printer
