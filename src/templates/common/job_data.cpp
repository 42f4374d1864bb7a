#include "templates/common/job_data.h"

#include <string>
#include <vector>

namespace ferrolo::templates::common {
namespace {

// Builds the tree from SAX events. Holding the open lists and maps on an
// explicit stack (instead of recursing) and counting them keeps deep input
// from ever reaching the call stack; every number is stored as a double.
class TreeBuilder {
 public:
  using json = JobData;

  bool null() { return add(JobData(nullptr)); }
  bool boolean(bool v) { return add(JobData(v)); }
  bool number_integer(json::number_integer_t v) { return number(double(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return number(double(v)); }
  bool number_float(json::number_float_t v, const json::string_t&) {
    return number(v);
  }
  bool string(json::string_t& v) { return add(JobData(std::move(v))); }
  bool binary(json::binary_t&) { return fail("binary values are not JSON"); }
  bool key(json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool start_object(std::size_t) { return open(JobData::object()); }
  bool start_array(std::size_t) { return open(JobData::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& e) {
    return fail(e.what());
  }

  JobData& root() { return root_; }
  const std::string& error() const { return error_; }

 private:
  bool number(double v) { return add(JobData(v)); }

  // Places a finished value in the innermost open list or map (a repeated
  // key overwrites, so the last value wins) and returns where it went.
  JobData* place(JobData&& v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    JobData& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    JobData& slot = parent[key_];
    slot = std::move(v);
    return &slot;
  }
  bool add(JobData&& v) {
    place(std::move(v));
    return true;
  }
  bool open(JobData&& container) {
    if (open_.size() >= kMaxJobDataDepth) {
      return fail("nesting deeper than " + std::to_string(kMaxJobDataDepth) +
                  " levels");
    }
    open_.push_back(place(std::move(container)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  JobData root_;
  std::vector<JobData*> open_;
  std::string key_;
  std::string error_;
};

}  // namespace

Result<JobData> DecodeJobData(std::string_view text) {
  TreeBuilder builder;
  bool ok = false;
  try {
    ok = JobData::sax_parse(text.begin(), text.end(), &builder,
                            JobData::input_format_t::json, true);
  } catch (const JobData::exception& e) {
    return Fail(std::string("decode job data: ") + e.what());
  }
  if (!ok) {
    return Fail("decode job data: " + (builder.error().empty()
                                           ? std::string("invalid input")
                                           : builder.error()));
  }
  return std::move(builder.root());
}

}  // namespace ferrolo::templates::common
