/*
 * Table tests for WrapAnywhere, which cuts text into pieces of at most width code points, and
 * WrapWords, which breaks at whitespace and cuts only words longer than the width. Both split on
 * LF, CR LF and lone CR; a width of zero leaves the text unsplit on one line.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "templates/common/boleta_utils.h"

namespace ferrolo::templates::common {
namespace {

using Lines = std::vector<std::string>;

TEST(WrapAnywhereTest, Cases) {
  const struct {
    const char* name;
    std::string text;
    std::int64_t width;
    Lines want;
  } cases[] = {
      {"pieces", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"exact", "abcdef", 3, {"abc", "def"}},
      {"CR LF", "ab\r\ncd", 5, {"ab", "cd"}},
      {"lone CR", "ab\rcd", 5, {"ab", "cd"}},
      {"empty", "", 3, {""}},
      {"final LF", "ab\n", 3, {"ab", ""}},
      {"code points", "ñañaña", 4, {"ñaña", "ña"}},
      {"invalid byte", "a\xff" "bc", 2, {"a\uFFFD", "bc"}},
      {"zero width", "a\r\nb", 0, {"a\nb"}},
      {"negative width", "abc", -1, {"abc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An invalid byte becomes U+FFFD and counts as one code point, as ñ does; an empty text gives
    // one empty line and a final LF adds one.
    EXPECT_EQ(WrapAnywhere(c.text, c.width), c.want);
  }
}

TEST(WrapWordsTest, Cases) {
  const struct {
    const char* name;
    std::string text;
    std::int64_t width;
    Lines want;
  } cases[] = {
      {"words", "El banco pagará a la orden", 10,
       {"El banco", "pagará a", "la orden"}},
      {"blank line kept", "a\n\nb", 10, {"a", "", "b"}},
      {"long word cut", "ab 1234567890123 cd", 5,
       {"ab", "12345", "67890", "123", "cd"}},
      {"long first word", "1234567 ab", 5, {"12345", "67 ab"}},
      {"blank", "   ", 10, {""}},
      {"exact width", "abcdefghij", 10, {"abcdefghij"}},
      {"tab joins as one space", "ab\tcd", 10, {"ab cd"}},
      {"no-break space separates", "ab\u00a0\u00a0cd", 10, {"ab cd"}},
      {"CR LF", "ab\r\ncd", 10, {"ab", "cd"}},
      {"zero width", "a  b", 0, {"a  b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs of spaces, tabs or no-break spaces join words with one space, and the last piece of a
    // cut word can share its line with the next word, as "67 ab" shows.
    EXPECT_EQ(WrapWords(c.text, c.width), c.want);
  }
}

}  // namespace
}  // namespace ferrolo::templates::common
