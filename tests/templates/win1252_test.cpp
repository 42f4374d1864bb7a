/*
 * Tests toWindows1252, which maps UTF-8 to single Windows-1252 bytes and puts "." in place of each
 * character outside the code page and of each byte of a malformed sequence.
 */
#include "templates/win1252.h"

#include <gtest/gtest.h>

namespace ferrolo::templates {
namespace {

// A valid character outside the page gives one "." whatever its length, while in the overlong and
// surrogate cases each byte gives a "." of its own.
TEST(ToWindows1252Test, ConvertsEachCharacter) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string expected;
  };
  const Case cases[] = {
      {"ascii unchanged", "Abono N\t12-K ~", "Abono N\t12-K ~"},
      {"empty", "", ""},
      {"spanish letters", "áéíóúñÑü", "\xE1\xE9\xED\xF3\xFA\xF1\xD1\xFC"},
      {"degree and latin-1 edges", "N°\u00A0ÿ", "N\xB0\xA0\xFF"},
      {"euro is 0x80", "€ 5", "\x80 5"},
      {"the 0x80-0x9F characters", "‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ",
       "\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95"
       "\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
      {"arrow", "a→b", "a.b"},
      {"characters outside the code page", "Ā中😀", "..."},
      {"C1 controls are not in the code page", "\u0081\u009D", ".."},
      {"truncated sequence", "a\xC3", "a."},
      {"lone continuation byte", "\x80z", ".z"},
      {"bad second byte", "\xC3(", ".("},
      {"overlong form", "\xC0\xAF", ".."},
      {"surrogate", "\xED\xA0\x80", "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toWindows1252(c.utf8), c.expected);
  }
}

}  // namespace
}  // namespace ferrolo::templates
