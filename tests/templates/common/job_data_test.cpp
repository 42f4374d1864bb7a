/*
 * Checks DecodeJobData, which turns JSON text into a JobData value or into an error whose message
 * starts with "decode job data: ". The tests cover decoded shapes, the deepest nesting still
 * accepted, the rule that every number comes back as a double, and failures matched by message
 * prefix.
 */
#include "templates/common/job_data.h"

#include <string>

#include <gtest/gtest.h>

namespace ferrolo::templates::common {
namespace {

// Builds depth empty arrays, one inside the next, so nested(3) is "[[[]]]" and nested(n) reaches
// exactly n levels.
std::string nested(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(DecodeJobDataTest, Values) {
  const struct {
    const char* name;
    std::string text;
    JobData want;
  } cases[] = {
      {"object", R"({"a": "x", "b": [true, null]})",
       {{"a", "x"}, {"b", {true, nullptr}}}},
      {"repeated key keeps the last", R"({"a": 1, "a": {"b": 2}})",
       {{"a", {{"b", 2.0}}}}},
      {"scalar with space", " \n\"x\" ", "x"},
      {"null", "null", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = DecodeJobData(c.text);
    // ASSERT leaves the whole test, so once one case fails to decode the later cases are not run;
    // the streamed message shows the decoder's reason.
    ASSERT_TRUE(got.has_value()) << got.error().message();
    EXPECT_EQ(*got, c.want);
  }
}

TEST(DecodeJobDataTest, DeepestAllowedNesting) {
  const auto got = DecodeJobData(nested(kMaxJobDataDepth));
  ASSERT_TRUE(got.has_value()) << got.error().message();
  const JobData* inner = &*got;
  std::size_t depth = 0;
  // Steps into the first element while arrays are non-empty; the innermost array is empty and
  // takes no step, so "[[[]]]" gives depth 2, one fewer than its levels.
  for (; inner->is_array() && !inner->empty(); inner = &inner->front()) {
    ++depth;
  }
  EXPECT_EQ(depth + 1, kMaxJobDataDepth);
}

TEST(DecodeJobDataTest, EveryNumberIsADouble) {
  const auto got = DecodeJobData(
      R"([1234567, -5, 18446744073709551615, 99999999999999999999, 2.5])");
  ASSERT_TRUE(got.has_value());
  // Integers of any size decode as the nearest double: 99999999999999999999 equals 1e20, and the
  // uint64 maximum matches the same digits written as a double.
  const double want[] = {1234567.0, -5.0, 18446744073709551615.0, 1e20, 2.5};
  ASSERT_EQ(got->size(), std::size(want));
  for (std::size_t i = 0; i < got->size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE((*got)[i].is_number_float());
    EXPECT_EQ((*got)[i].get<double>(), want[i]);
  }
}

TEST(DecodeJobDataTest, Errors) {
  const struct {
    const char* name;
    std::string text;
    std::string error;  // the start of the message
  } cases[] = {
      {"number out of range", "[1e400]",
       "decode job data: [json.exception.out_of_range.406]"},
      {"too deep", nested(10001),
       "decode job data: nesting deeper than 10000 levels"},
      {"200,000 nested arrays", nested(200000),
       "decode job data: nesting deeper than 10000 levels"},
      {"1 MiB of [", std::string(1 << 20, '['),
       "decode job data: nesting deeper than 10000 levels"},
      {"deep objects behind keys", [] {
         std::string s;
         // Twenty thousand unclosed objects, each behind a key, still fail on depth and not on the
         // missing end, because objects count toward the limit and it is reached first.
         for (int i = 0; i < 20000; ++i) s += "{\"k\":";
         return s;
       }(), "decode job data: nesting deeper than 10000 levels"},
      {"empty", "", "decode job data: [json.exception.parse_error.101]"},
      {"two values", "{} {}", "decode job data: [json.exception.parse_error"},
      {"unclosed", "{\"a\": [1, 2}", "decode job data: [json.exception"},
      {"invalid UTF-8", "\"\xff\"", "decode job data: [json.exception"},
      {"comment", "{} // x", "decode job data: [json.exception"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = DecodeJobData(c.text);
    ASSERT_FALSE(got.has_value());
    // Only the start of each message is compared, so parser detail after the expected prefix may
    // vary.
    EXPECT_EQ(got.error().message().substr(0, c.error.size()), c.error);
  }
}

}  // namespace
}  // namespace ferrolo::templates::common
