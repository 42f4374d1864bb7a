// The template registry and the grid renderer.
//
// A print job names a form; RenderPDF finds it in the template-name table
// and returns the finished PDF. Stationery forms yield Blocks, texts placed
// on a character grid laid over the page, which renderBlocksPDF draws in
// Courier; a flowing document writes its PDF itself.
#ifndef FERROLO_TEMPLATES_PDF_H_
#define FERROLO_TEMPLATES_PDF_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"
#include "printer/config.h"
#include "templates/common/block.h"
#include "templates/common/job_data.h"

namespace ferrolo::templates {

// The PDF of the form named `name`, lower-cased (Unicode simple case
// mapping, no trimming) and looked up in the template-name table. An unknown
// name fails with "unknown template"; the writer's errors are returned as
// they are. Logs one "render pdf" line for grid forms.
Result<std::string> RenderPDF(std::string_view name,
                              const common::JobData& data,
                              const printer::PrinterConfig& config);

// One page of the configured paper with each block's text in Courier at
// its grid cell. Blocks outside the grid are logged and skipped.
Result<std::string> renderBlocksPDF(const common::Blocks& blocks,
                                    const printer::PrinterConfig& config);

// The character grid of a configuration: 80 columns and 60 rows stand in
// for sizes that are 0 or negative.
struct Grid {
  std::int64_t columns;
  std::int64_t rows;
};
Grid gridOf(const printer::PrinterConfig& config);

}  // namespace ferrolo::templates

#endif  // FERROLO_TEMPLATES_PDF_H_
