// The layout vocabulary the stationery forms share: a block list placed
// from the page margins, reads with fallbacks, and how a document prints
// its amounts.
#ifndef FERROLO_TEMPLATES_COMMON_LAYOUT_H_
#define FERROLO_TEMPLATES_COMMON_LAYOUT_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "printer/config.h"
#include "templates/common/block.h"
#include "templates/common/job_data.h"

namespace ferrolo::templates::common {

// Font sizes of the stationery forms, in points. Forms always set a size
// explicitly rather than leaving it to the renderer's default.
inline constexpr double kTitleSize = 9;
inline constexpr double kHeadingSize = 8;
inline constexpr double kTextSize = 7;

// Blocks whose columns and rows are given as offsets from the configured
// left and top margins, kept in the order they are added.
class BlockList {
 public:
  explicit BlockList(const printer::PrinterConfig& config)
      : left_(config.MarginLeft), top_(config.MarginTop) {}

  void add(std::int64_t column, std::int64_t row, std::string text,
           double size = kTextSize);

  // A label and its value on one row.
  void addPair(std::int64_t row, std::int64_t labelColumn,
               std::string_view label, std::int64_t valueColumn,
               std::string value);

  Blocks take() && { return std::move(blocks_); }

 private:
  std::int64_t left_;
  std::int64_t top_;
  Blocks blocks_;
};

// How the amounts of one document print: the currency symbol in front and
// a fixed number of decimals.
struct Money {
  std::string symbol;
  std::int64_t decimals = 0;

  // FormatAmountCL of the amount; empty when it holds no number.
  std::string format(const JobData& amount) const;
};

// The whole-number value at `path`, or at `fallback` when the first reads
// as 0 (missing, unreadable or really 0). Documents carry their decimals
// under either of two keys.
std::int64_t intWithFallback(const JobData& data, std::string_view path,
                             std::string_view fallback);

// lookupString of the first path that gives non-empty text; "" otherwise.
std::string firstText(const JobData& data,
                      std::initializer_list<std::string_view> paths);

// lookupPath of the first path that holds a value (null counts as absent).
const JobData& firstValue(const JobData& data,
                          std::initializer_list<std::string_view> paths);

// The untrimmed text form of a value; absent and null read as "".
std::string plainText(const JobData& value);

// The amount followed by its words in parentheses, as valued documents
// state a sum: "$ 1.500 (mil quinientos PESOS CHILENOS)". Without words,
// the amount alone.
std::string amountLine(std::string_view amount, std::string_view words);

}  // namespace ferrolo::templates::common

#endif  // FERROLO_TEMPLATES_COMMON_LAYOUT_H_
