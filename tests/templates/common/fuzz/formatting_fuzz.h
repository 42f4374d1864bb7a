// One fuzzing step over the formatting library: the bytes go to the job
// data decoder and, as text and as decoded values, to every formatting
// function. Shared by the libFuzzer target and the corpus regression test.
#ifndef FERROLO_TESTS_TEMPLATES_COMMON_FUZZ_FORMATTING_FUZZ_H_
#define FERROLO_TESTS_TEMPLATES_COMMON_FUZZ_FORMATTING_FUZZ_H_

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "templates/common/boleta_utils.h"

namespace ferrolo::templates::common::fuzz {

// Every line at most `width` characters.
inline bool linesFit(const std::vector<std::string>& lines,
                     std::int64_t width) {
  for (const std::string& line : lines) {
    if (width > 0 && text::RuneCount(line) > std::size_t(width)) return false;
  }
  return !lines.empty();
}

// The text form of a finite number reads back as the same number.
inline bool numberRoundTrips(const JobData& v) {
  if (!v.is_number_float() || !std::isfinite(v.get<double>())) return true;
  const std::string s = textForm(v);
  double back = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), back);
  return res.ec == std::errc() && res.ptr == s.data() + s.size() &&
         back == v.get<double>();
}

// Runs the value functions on one value; returns a broken promise or "".
inline std::string checkValue(const JobData& v, std::int64_t small) {
  if (!numberRoundTrips(v)) return "text form does not read back";
  const bool finite = std::isfinite(ToFloat(v));
  if (FormatAmountCL(v, "$", small).empty() == finite) {
    return "amount printed for a non-number or missing for a number";
  }
  toIntDefault(v, small);
  toIntString(v);
  valueText(v);
  FormatRUT(v, v);
  ResolveCurrencyCode(v);
  lookupString(v, "a.b");
  AmountToWords(v, "CLP");
  AmountToWordsDesc(v, textForm(v));
  return "";
}

inline std::string checkFormatting(std::string_view data) {
  std::int64_t n = 0;
  std::memcpy(&n, data.data(), std::min(sizeof n, data.size()));
  const std::int64_t small = data.empty() ? 0 : std::int8_t(data[0]) % 24;

  const auto decoded = DecodeJobData(data);
  if (decoded) {
    for (const JobData& member : decoded->is_structured()
                                     ? *decoded
                                     : JobData::array({*decoded})) {
      if (auto problem = checkValue(member, small); !problem.empty()) {
        return problem;
      }
    }
  }
  if (auto problem = checkValue(JobData(std::string(data)), small);
      !problem.empty()) {
    return problem;
  }
  millones(n);
  seccion(n, small, "a", "b");
  parseWholeInt(data);
  formatThousandsDots(data);
  FechaEscrita(data);
  FormatDateSlash(data);
  if (!linesFit(WrapAnywhere(data, small), small)) return "piece too long";
  if (!linesFit(WrapWords(data, small), small)) return "line too long";
  return "";
}

}  // namespace ferrolo::templates::common::fuzz

#endif  // FERROLO_TESTS_TEMPLATES_COMMON_FUZZ_FORMATTING_FUZZ_H_
