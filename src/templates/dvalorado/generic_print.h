// Generic valued document: the bank will pay a named party a sum requested
// by someone for a stated purpose, in six labelled rows.
#ifndef FERROLO_TEMPLATES_DVALORADO_GENERIC_PRINT_H_
#define FERROLO_TEMPLATES_DVALORADO_GENERIC_PRINT_H_

#include "printer/config.h"
#include "templates/common/block.h"
#include "templates/common/job_data.h"

namespace ferrolo::templates::dvalorado {

// An optional document-type title and six rows of up to three columns
// (label, value, RUT or amount), offset by the configured left and top
// margins. Fields are read from "printData" first and then from the top
// level of the job data; empty values and third columns are left out.
common::Blocks GenericPrintBlocks(const common::JobData& data,
                                  const printer::PrinterConfig& config);

}  // namespace ferrolo::templates::dvalorado

#endif  // FERROLO_TEMPLATES_DVALORADO_GENERIC_PRINT_H_
