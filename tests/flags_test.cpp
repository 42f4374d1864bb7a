/*
 * Tests of ParseFlags, which writes values into the given Flag vector and reports a kind with an
 * error text, and of FlagUsage, which lists flags sorted by name with their defaults.
 */
#include "flags.h"

#include <gtest/gtest.h>

#include <vector>

namespace ferrolo {
namespace {

// The service's three flags, each starting with its value equal to its default, so a case that
// does not set a flag reads the default back.
std::vector<Flag> serviceFlags() {
  return {{"addr", ":18080", "listen address", ":18080"},
          {"printer-config", "printer_config.json", "path to printer config JSON",
           "printer_config.json"},
          {"log-file", "ondrel.log", "path to log file (deletes old log on startup)",
           "ondrel.log"}};
}

// One or two dashes are accepted, and a value comes after "=" or as the next argument even when it
// starts with a dash. The last repeat wins, and a non-flag word, "-" or "--" stops parsing so
// later arguments are left alone.
TEST(ParseFlagsTest, ReadsTheCommandLine) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    FlagParse::Kind kind;
    std::string error;
    std::string addr;
    std::string log_file;
  } cases[] = {
      {"defaults", {}, FlagParse::kOk, "", ":18080", "ondrel.log"},
      {"single dash, next argument", {"-addr", ":1"}, FlagParse::kOk, "", ":1", "ondrel.log"},
      {"double dash, equals", {"--addr=:2", "--log-file", "x.log"}, FlagParse::kOk, "", ":2", "x.log"},
      {"empty value", {"-log-file="}, FlagParse::kOk, "", ":18080", ""},
      {"empty next argument", {"-log-file", ""}, FlagParse::kOk, "", ":18080", ""},
      {"value with equals", {"-addr=a=b"}, FlagParse::kOk, "", "a=b", "ondrel.log"},
      {"value that looks like a flag", {"-addr", "-x"}, FlagParse::kOk, "", "-x", "ondrel.log"},
      {"last wins", {"-addr", ":1", "-addr", ":3"}, FlagParse::kOk, "", ":3", "ondrel.log"},
      {"first non-flag ends flags", {"run", "-addr", ":1"}, FlagParse::kOk, "", ":18080", "ondrel.log"},
      {"lone dash ends flags", {"-", "-addr", ":1"}, FlagParse::kOk, "", ":18080", "ondrel.log"},
      {"double dash ends flags", {"--", "-addr", ":1"}, FlagParse::kOk, "", ":18080", "ondrel.log"},
      {"help", {"-h"}, FlagParse::kHelp, "", ":18080", "ondrel.log"},
      {"long help", {"--help"}, FlagParse::kHelp, "", ":18080", "ondrel.log"},
      {"help with value", {"-help=1"}, FlagParse::kHelp, "", ":18080", "ondrel.log"},
      {"missing value", {"-addr"}, FlagParse::kError, "flag needs an argument: -addr", "", ""},
      {"unknown", {"-port", "1"}, FlagParse::kError, "flag provided but not defined: -port", "", ""},
      {"three dashes", {"---addr", "x"}, FlagParse::kError, "bad flag syntax: ---addr", "", ""},
      {"equals only", {"-=x"}, FlagParse::kError, "bad flag syntax: -=x", "", ""},
      {"case matters", {"-Addr", "x"}, FlagParse::kError, "flag provided but not defined: -Addr", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case uses a fresh copy, since ParseFlags changes the values in place.
    std::vector<Flag> flags = serviceFlags();
    const FlagParse parsed = ParseFlags(flags, c.args);
    EXPECT_EQ(parsed.kind, c.kind);
    EXPECT_EQ(parsed.error, c.error);
    // Values are compared only on success, because the error cases leave their expected values
    // empty.
    if (c.kind == FlagParse::kOk) {
      EXPECT_EQ(flags[0].value, c.addr);
      EXPECT_EQ(flags[2].value, c.log_file);
    }
  }
}

// Order is by name, so log-file comes before printer-config, and each description line starts with
// four spaces and a tab.
TEST(FlagUsageTest, ListsFlagsSortedWithDefaults) {
  const std::vector<Flag> flags = serviceFlags();
  EXPECT_EQ(FlagUsage("ferrolo", flags),
            "Usage of ferrolo:\n"
            "  -addr string\n"
            "    \tlisten address (default \":18080\")\n"
            "  -log-file string\n"
            "    \tpath to log file (deletes old log on startup) (default \"ondrel.log\")\n"
            "  -printer-config string\n"
            "    \tpath to printer config JSON (default \"printer_config.json\")\n");
}

}  // namespace
}  // namespace ferrolo
