/*
 * Tests of the text helpers, JsonString and FormatLogLine, feeding Unicode characters and invalid
 * UTF-8 bytes alongside ASCII.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/json_escape.h"
#include "base/log.h"

namespace ferrolo {
namespace {

TEST(TextTest, TrimSpaceKnowsUnicodeSpace) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"  hola  ", "hola"},
      {"\t\r\n a b \v\f", "a b"},
      {"\u00A0Caja\u00A0", "Caja"},
      {"\u3000\u2003x\u2028", "x"},
      {"\xFF x \xFF", "\xFF x \xFF"},  // invalid bytes are not space
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    // Names the failing input in the test output.
    SCOPED_TRACE(c.in);
    EXPECT_EQ(text::TrimSpace(c.in), c.out);
  }
}

TEST(TextTest, CaseMapping) {
  EXPECT_EQ(text::ToUpper("dólar ñandú"), "DÓLAR ÑANDÚ");
  EXPECT_EQ(text::ToLower("PAGARÉ Calibración"), "pagaré calibración");
  // The invalid byte 0xFF passes through while the letters around it are mapped.
  EXPECT_EQ(text::ToLower("A\xFFZ"), "a\xFFz");
  EXPECT_TRUE(text::EqualFold("As_Pdf", "as_pdf"));
  EXPECT_TRUE(text::EqualFold("PRINTER_NAME", "printer_name"));
  EXPECT_TRUE(text::EqualFold("Ñu", "ñU"));
  // A trailing space makes the strings differ, because EqualFold does not trim.
  EXPECT_FALSE(text::EqualFold("as_pdf ", "as_pdf"));
}

TEST(TextTest, FieldsAndRuneCount) {
  // The no-break space U+00A0 separates fields just as a tab does.
  EXPECT_EQ(text::Fields(" a\tb\u00A0 c  "), (std::vector<std::string_view>{"a", "b", "c"}));
  EXPECT_TRUE(text::Fields(" \t ").empty());
  // "pagará" is seven bytes but six runes, and each invalid byte counts as one rune.
  EXPECT_EQ(text::RuneCount("pagará"), 6u);
  EXPECT_EQ(text::RuneCount("a\xFF\xFE"), 3u);
}

// Printable non-ASCII stays as it is, while control characters, invalid bytes and U+00A0 become
// lowercase escapes.
TEST(TextTest, QuoteEscapesLikeLogLinesExpect) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"Caja 1", R"("Caja 1")"},
      {"say \"hi\"\\", R"("say \"hi\"\\")"},
      {"a\tb\nc\r", R"("a\tb\nc\r")"},
      {"\x01\x7F", R"("\x01\x7f")"},
      {"Cédula €", "\"Cédula €\""},
      {"\xFFz", R"("\xffz")"},
      {"nb\u00A0sp", R"("nb\u00a0sp")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(text::Quote(c.in), c.out);
  }
}

TEST(JsonEscapeTest, IsSafeInsideHtml) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"C:\\out\\ondrel-1.pdf", R"("C:\\out\\ondrel-1.pdf")"},
      {"<a href='x'>&</a>", R"("\u003ca href='x'\u003e\u0026\u003c/a\u003e")"},
      {"l\u2028p\u2029", R"("l\u2028p\u2029")"},
      {"\"\b\f\n\r\t\x01\x1f", R"("\"\b\f\n\r\t\u0001\u001f")"},
      {"ñ\xC3", "\"ñ\uFFFD\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(JsonString(c.in), c.out);
  }
}

// tm_year counts from 1900 and tm_mon from 0, so 2024 - 1900 and 2 give 2024/03; a message that
// already ends in a newline gets no second one.
TEST(LogTest, LineFormat) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  t.tm_sec = 3;
  EXPECT_EQ(FormatLogLine("hola", t), "2024/03/05 09:07:03 hola\n");
  EXPECT_EQ(FormatLogLine("done\n", t), "2024/03/05 09:07:03 done\n");
  EXPECT_EQ(FormatLogLine("", t), "2024/03/05 09:07:03 \n");
}

}  // namespace
}  // namespace ferrolo
