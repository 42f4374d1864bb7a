/*
 * Implements the shared layout helpers. BlockList shifts each column and row by the configured
 * margins as it stores a block. Money passes its symbol and decimals to FormatAmountCL. The read
 * helpers try their paths in the order given and stop at the first usable value. Forms fill one
 * BlockList in a fixed order and then take its blocks.
 */
#include "templates/common/layout.h"

#include <utility>

#include "base/text.h"
#include "templates/common/boleta_utils.h"

namespace ferrolo::templates::common {

void BlockList::add(std::int64_t column, std::int64_t row, std::string text,
                    double size) {
  // Margins are added here, so callers pass only offsets; with MarginLeft 5, column 70 lands at
  // 75.
  blocks_.push_back(Block{left_ + column, top_ + row, std::move(text), size});
}

void BlockList::addPair(std::int64_t row, std::int64_t labelColumn,
                        std::string_view label, std::int64_t valueColumn,
                        std::string value) {
  add(labelColumn, row, std::string(label));
  add(valueColumn, row, std::move(value));
}

std::string Money::format(const JobData& amount) const {
  return FormatAmountCL(amount, symbol, decimals);
}

std::int64_t intWithFallback(const JobData& data, std::string_view path,
                             std::string_view fallback) {
  std::int64_t value = toIntDefault(lookupPath(data, path), 0);
  return value != 0 ? value : toIntDefault(lookupPath(data, fallback), 0);
}

std::string firstText(const JobData& data,
                      std::initializer_list<std::string_view> paths) {
  for (std::string_view path : paths) {
    std::string text = lookupString(data, path);
    if (!text.empty()) return text;
  }
  return "";
}

const JobData& firstValue(const JobData& data,
                          std::initializer_list<std::string_view> paths) {
  for (std::string_view path : paths) {
    const JobData& value = lookupPath(data, path);
    if (!value.is_null()) return value;
  }
  // A static null, so the returned reference stays valid after the call whatever the paths held.
  static const JobData kAbsent;
  return kAbsent;
}

std::string plainText(const JobData& value) {
  return value.is_null() ? "" : textForm(value);
}

std::string amountLine(std::string_view amount, std::string_view words) {
  if (words.empty()) return std::string(amount);
  // The amount is trimmed only when words follow; on its own it is returned untouched.
  std::string line(text::TrimSpace(amount));
  line += " (";
  line += words;
  line += ")";
  return line;
}

}  // namespace ferrolo::templates::common
