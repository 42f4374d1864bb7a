// The calibration form, with which an operator aligns the stationery.
#ifndef FERROLO_TEMPLATES_CALIBRATION_H_
#define FERROLO_TEMPLATES_CALIBRATION_H_

#include "printer/config.h"
#include "templates/common/block.h"

namespace ferrolo::templates {

// A checkerboard of "X" marks (default size) over the grid inside the
// margins, row by row, with a mark in the top-left usable cell. Empty when
// the margins leave no usable column or row.
common::Blocks calibrationBlocks(const printer::PrinterConfig& config);

}  // namespace ferrolo::templates

#endif  // FERROLO_TEMPLATES_CALIBRATION_H_
