// The job data of a print request as the forms see it.
//
// A tree of maps from text keys to values, lists, texts, numbers, booleans
// and null. Every number is held as a double (the JSON number 1234567 is
// 1234567.0); there is no separate integer type.
#ifndef FERROLO_TEMPLATES_COMMON_JOB_DATA_H_
#define FERROLO_TEMPLATES_COMMON_JOB_DATA_H_

#include <nlohmann/json.hpp>

namespace ferrolo::templates::common {

using JobData = nlohmann::json;

}  // namespace ferrolo::templates::common

#endif  // FERROLO_TEMPLATES_COMMON_JOB_DATA_H_
