/*
 * Tests reading and writing the printer configuration file through LoadConfig and SavePrinterName,
 * each against real files in a temporary folder. LoadConfig takes only the printer_name key of a
 * top-level object, matched in any case with the last match winning. The remaining settings come
 * out as fixed defaults. SavePrinterName writes a fixed three-line layout that LoadConfig reads
 * back to the same name. It must leave no printer_config_ entries behind and create no folders.
 */
#include "printer/config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace ferrolo::printer {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

struct LoadCase {
  const char* name;
  std::string content;
  bool ok;
  std::string printer;  // expected name when ok
};

TEST(LoadConfigTest, DecodesTheFile) {
  // A wrong type fails even when a later key would supply a string. A leading byte-order mark is
  // rejected, and a top-level null loads like an empty object.
  const LoadCase cases[] = {
      {"empty object", "{}", true, ""},
      {"null name", R"({"printer_name": null})", true, ""},
      {"top-level null", " null \n", true, ""},
      {"plain", R"({"printer_name": "HP LaserJet"})", true, "HP LaserJet"},
      {"capital key", R"({"PRINTER_NAME": "Caja 1"})", true, "Caja 1"},
      {"last match wins", R"({"printer_name": "a", "Printer_Name": "b"})", true, "b"},
      {"spaces kept", R"({"printer_name": "  Caja 2 "})", true, "  Caja 2 "},
      {"other keys ignored", R"({"x": [1, {"printer_name": 3}], "printer_name": "as_pdf"})", true, "as_pdf"},
      {"escapes", R"({"printer_name": "A \"q\" \u0026 B"})", true, "A \"q\" & B"},
      {"number name", R"({"printer_name": 5})", false, ""},
      {"object name", R"({"printer_name": {}})", false, ""},
      {"wrong type then string", R"({"printer_name": 5, "printer_name": "x"})", false, ""},
      {"empty file", "", false, ""},
      {"byte-order mark", "\xEF\xBB\xBF{}", false, ""},
      {"array", "[]", false, ""},
      {"string", "\"x\"", false, ""},
      {"trailing text", "{} x", false, ""},
      {"not json", "printer_name=x", false, ""},
  };
  TempDir dir;
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case overwrites the same file, so no case sees another's content.
    WriteFile(dir / "config.json", c.content);
    Result<PrinterConfig> config = LoadConfig(dir / "config.json");
    // On failure the error message is streamed; on success, the loaded name.
    ASSERT_EQ(config.has_value(), c.ok)
        << (config ? config->PrinterName : config.error().message());
    if (!c.ok) {
      // A malformed file must not be reported as not-found, which is kept for an absent path.
      EXPECT_FALSE(config.error().IsNotFound());
      continue;
    }
    PrinterConfig expected = DefaultPrinterConfig(c.printer);
    EXPECT_EQ(config->PrinterName, expected.PrinterName);
    EXPECT_EQ(config->Copies, 1);
    EXPECT_EQ(config->GridColumns, 130);
    EXPECT_EQ(config->GridRows, 220);
    EXPECT_EQ(config->PaperSize, "Letter");
    // The four margins are checked through their sum, which is 0 for the defaults.
    EXPECT_EQ(config->MarginLeft + config->MarginTop + config->MarginRight +
                  config->MarginBottom,
              0);
  }
}

TEST(LoadConfigTest, MissingFileIsRecognisable) {
  TempDir dir;
  Result<PrinterConfig> config = LoadConfig(dir / "absent.json");
  ASSERT_FALSE(config);
  EXPECT_TRUE(config.error().IsNotFound()) << config.error().message();
}

TEST(LoadConfigTest, DirectoryIsAReadError) {
  TempDir dir;
  // Passing the folder itself makes the read fail, and that failure is kept apart from not-found.
  Result<PrinterConfig> config = LoadConfig(dir.path().string());
  ASSERT_FALSE(config);
  EXPECT_FALSE(config.error().IsNotFound());
}

// Collects entries whose names start with printer_config_. The tests expect none once
// SavePrinterName has returned.
std::vector<std::string> Leftovers(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("printer_config_")) names.push_back(name);
  }
  return names;
}

TEST(SavePrinterNameTest, WritesThreeLines) {
  TempDir dir;
  ASSERT_TRUE(SavePrinterName(dir / "c.json", "HP LaserJet"));
  const std::string content = ReadFile(dir / "c.json");
  EXPECT_EQ(content, "{\n  \"printer_name\": \"HP LaserJet\"\n}\n");
  // 36 bytes: 2 for the opening brace line, 32 for the indented key and value with its newline,
  // and 2 for the closing brace line.
  EXPECT_EQ(content.size(), 36u);
  EXPECT_TRUE(Leftovers(dir).empty());

  // An empty name is still written, as an empty string, rather than dropped.
  ASSERT_TRUE(SavePrinterName(dir / "c.json", ""));
  EXPECT_EQ(ReadFile(dir / "c.json"), "{\n  \"printer_name\": \"\"\n}\n");
}

TEST(SavePrinterNameTest, RoundTripsAwkwardNames) {
  const struct {
    std::string name;
    std::string line;  // the name as written in the file
  } cases[] = {
      {"Caja \"A\" & B", R"("Caja \"A\" \u0026 B")"},
      {"<b>\\\\srv\\q", R"("\u003cb\u003e\\\\srv\\q")"},
      {"tab\there\x01", R"("tab\there\u0001")"},
      {"l\u2028p\u2029", R"("l\u2028p\u2029")"},
      {"Impresora Cédula", R"("Impresora Cédula")"},
      {"  spaced  ", R"("  spaced  ")"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SavePrinterName(dir / "c.json", c.name));
    EXPECT_EQ(ReadFile(dir / "c.json"),
              "{\n  \"printer_name\": " + c.line + "\n}\n");
    Result<PrinterConfig> loaded = LoadConfig(dir / "c.json");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->PrinterName, c.name);
  }
  EXPECT_TRUE(Leftovers(dir).empty());
}

TEST(SavePrinterNameTest, InvalidUtf8BecomesReplacementCharacter) {
  TempDir dir;
  // The invalid byte 0xFF is written as U+FFFD, so this name does not load back as given.
  ASSERT_TRUE(SavePrinterName(dir / "c.json", "a\xFFz"));
  EXPECT_EQ(ReadFile(dir / "c.json"), "{\n  \"printer_name\": \"a\uFFFDz\"\n}\n");
}

TEST(SavePrinterNameTest, MissingFolderFailsAndLeavesNothing) {
  TempDir dir;
  Status saved = SavePrinterName(dir / "no/such/c.json", "x");
  EXPECT_FALSE(saved);
  // The missing folders are not created by the failed save.
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

TEST(SavePrinterNameTest, ReplacesAnExistingFile) {
  TempDir dir;
  WriteFile(dir / "c.json", R"({"printer_name": "old", "extra": 1})");
  // A file holding an extra key is replaced, and loading it afterwards gives the new name.
  ASSERT_TRUE(SavePrinterName(dir / "c.json", "new"));
  Result<PrinterConfig> loaded = LoadConfig(dir / "c.json");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->PrinterName, "new");
  EXPECT_TRUE(Leftovers(dir).empty());
}

}  // namespace
}  // namespace ferrolo::printer
