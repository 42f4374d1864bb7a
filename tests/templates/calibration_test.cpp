/*
 * Table tests for calibrationBlocks. grid builds a printer config from column and row counts and
 * margins, and each case either lists the expected X marks or checks the mark count and the first,
 * second and last marks of a full grid.
 */
#include "templates/calibration.h"

#include <gtest/gtest.h>

namespace ferrolo::templates {
namespace {

using common::Block;
using common::Blocks;

printer::PrinterConfig grid(std::int64_t columns, std::int64_t rows,
                            std::int64_t left = 0, std::int64_t top = 0,
                            std::int64_t right = 0, std::int64_t bottom = 0) {
  return {"as_pdf", 1, columns, rows, "Letter", left, top, right, bottom};
}

Block mark(std::int64_t x, std::int64_t y) { return {x, y, "X", 0}; }

TEST(CalibrationBlocksTest, SmallGridsInRowOrder) {
  struct Case {
    const char* name;
    printer::PrinterConfig config;
    Blocks expected;
  };
  // In grid(5, 6, 1, 2, 1, 1), columns 1 to 3 and rows 2 to 4 are usable. Marks fall where the
  // offset from the top-left usable cell sums to an even number, which gives five marks.
  const Case cases[] = {
      {"3 x 3 usable inside margins", grid(5, 6, 1, 2, 1, 1),
       {mark(1, 2), mark(3, 2), mark(2, 3), mark(1, 4), mark(3, 4)}},
      {"one column", grid(1, 3), {mark(0, 0), mark(0, 2)}},
      {"side margins fill the grid", grid(10, 10, 6, 0, 4, 0), {}},
      {"side margins beyond the grid", grid(10, 10, 8, 0, 8, 0), {}},
      {"top and bottom margins fill the grid", grid(10, 4, 0, 2, 0, 2), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(calibrationBlocks(c.config), c.expected);
  }
}

TEST(CalibrationBlocksTest, WholeGrids) {
  struct Case {
    const char* name;
    printer::PrinterConfig config;
    std::size_t count;
    Block last;
  };
  const Case cases[] = {
      {"default Letter grid", grid(130, 220), 14300, mark(129, 219)},
      {"sizes 0 and negative mean 80 x 60", grid(0, -5), 2400, mark(79, 59)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Blocks blocks = calibrationBlocks(c.config);
    ASSERT_EQ(blocks.size(), c.count);
    EXPECT_EQ(blocks.front(), mark(0, 0));
    EXPECT_EQ(blocks[1], mark(2, 0));
    EXPECT_EQ(blocks.back(), c.last);
  }
}

}  // namespace
}  // namespace ferrolo::templates
