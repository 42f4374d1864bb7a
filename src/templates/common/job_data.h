// The job data of a print request as the forms see it.
//
// A tree of maps from text keys to values, lists, texts, numbers, booleans
// and null. Every number decoded from a request is held as a double (the
// JSON number 1234567 is 1234567.0). Forms also pass computed values to the
// formatting functions as JobData: a computed 64-bit integer is
// JobData(std::int64_t) and a computed sum is JobData(double).
#ifndef FERROLO_TEMPLATES_COMMON_JOB_DATA_H_
#define FERROLO_TEMPLATES_COMMON_JOB_DATA_H_

#include <string_view>

#include <nlohmann/json.hpp>

#include "base/error.h"

namespace ferrolo::templates::common {

using JobData = nlohmann::json;

// Deepest nesting of lists and maps a request may carry.
inline constexpr std::size_t kMaxJobDataDepth = 10000;

// Decodes a request body that must be exactly one JSON value (white space
// around it allowed). Every number becomes a double; a repeated key keeps
// its last value. Numbers outside the double range, nesting deeper than
// kMaxJobDataDepth and any malformed input are errors. Never recurses on the
// input's nesting, so no input can overflow the stack.
Result<JobData> DecodeJobData(std::string_view text);

}  // namespace ferrolo::templates::common

#endif  // FERROLO_TEMPLATES_COMMON_JOB_DATA_H_
