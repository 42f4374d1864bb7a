// Table-driven checks of the block lists of the stationery forms: a case
// gives job data, a page configuration, the number of blocks the form must
// produce and whole blocks expected at given places of the list.
#ifndef FERROLO_TESTS_TEMPLATES_FORM_CASES_H_
#define FERROLO_TESTS_TEMPLATES_FORM_CASES_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "printer/config.h"
#include "templates/common/block.h"
#include "templates/common/job_data.h"

namespace ferrolo::templates::common {

// Failure messages show whole blocks.
inline void PrintTo(const Block& b, std::ostream* os) {
  *os << "{X=" << b.X << " Y=" << b.Y << " Text=\"" << b.Text
      << "\" FontSize=" << b.FontSize << "}";
}

}  // namespace ferrolo::templates::common

namespace ferrolo::testing {

using templates::common::Block;
using templates::common::Blocks;
using templates::common::JobData;

// Job data as the request decoder gives it: every number a double.
inline JobData Json(std::string_view text) {
  auto data = templates::common::DecodeJobData(text);
  EXPECT_TRUE(data.has_value()) << text;
  return data ? *data : JobData::object();
}

// The configuration every job gets: a 130 x 220 grid on Letter paper, with
// the given margins in cells.
inline printer::PrinterConfig Letter(std::int64_t left = 0,
                                     std::int64_t top = 0,
                                     std::int64_t right = 0) {
  printer::PrinterConfig config;
  config.PrinterName = "as_pdf";
  config.Copies = 1;
  config.GridColumns = 130;
  config.GridRows = 220;
  config.PaperSize = "Letter";
  config.MarginLeft = left;
  config.MarginTop = top;
  config.MarginRight = right;
  return config;
}

// A block expected as the `number`-th of the list, counted from 1.
struct NumberedBlock {
  std::size_t number;
  Block block;
};

struct FormCase {
  const char* name;
  std::string json;
  printer::PrinterConfig config;
  std::size_t count;  // blocks in the whole list
  std::vector<NumberedBlock> blocks;
};

inline void ExpectBlocks(const Blocks& got, const FormCase& c) {
  EXPECT_EQ(got.size(), c.count);
  for (const NumberedBlock& want : c.blocks) {
    SCOPED_TRACE("block " + std::to_string(want.number));
    ASSERT_GE(want.number, 1u);
    ASSERT_LE(want.number, got.size());
    EXPECT_EQ(got[want.number - 1], want.block);
  }
}

// Runs every case of a table through a form builder.
template <typename Form, std::size_t N>
void RunFormCases(Form form, const FormCase (&cases)[N]) {
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBlocks(form(Json(c.json), c.config), c);
  }
}

}  // namespace ferrolo::testing

#endif  // FERROLO_TESTS_TEMPLATES_FORM_CASES_H_
