/*
 * Builds the calibration form as a checkerboard of "X" blocks over the grid cells inside the
 * configured margins. gridOf supplies the page's column and row counts.
 */
#include "templates/calibration.h"

#include <algorithm>

#include "templates/pdf.h"

namespace ferrolo::templates {

common::Blocks calibrationBlocks(const printer::PrinterConfig& config) {
  const Grid grid = gridOf(config);
  // The count is clamped at 0, so margins wider than the grid give no columns instead of a
  // negative count.
  const std::int64_t columns = std::max<std::int64_t>(
      0, grid.columns - config.MarginLeft - config.MarginRight);
  const std::int64_t rows = std::max<std::int64_t>(
      0, grid.rows - config.MarginTop - config.MarginBottom);
  common::Blocks blocks;
  blocks.reserve((columns * rows + 1) / 2);
  for (std::int64_t r = 0; r < rows; ++r) {
    // Each row starts at column r % 2. Row 0 marks columns 0, 2 and 4, and row 1 marks columns 1
    // and 3; with 5 columns and 3 rows that gives 8 marks, the number reserved above.
    for (std::int64_t c = r % 2; c < columns; c += 2) {
      blocks.push_back({config.MarginLeft + c, config.MarginTop + r, "X", 0});
    }
  }
  return blocks;
}

}  // namespace ferrolo::templates
