// Abono a operación en cartera: the receipt of a payment made on an overdue
// operation, printed on its pre-printed stationery.
#ifndef FERROLO_TEMPLATES_CVENCIDA_ABONO_OPERACION_CARTERA_H_
#define FERROLO_TEMPLATES_CVENCIDA_ABONO_OPERACION_CARTERA_H_

#include "printer/config.h"
#include "templates/common/block.h"
#include "templates/common/job_data.h"

namespace ferrolo::templates::cvencida {

// The 42 blocks of the receipt: client, operation and payment on the left
// half, the amount paid broken down by concept on the right, each offset by
// the configured left and top margins. Missing data prints as empty text,
// missing amounts of the breakdown as 0.
common::Blocks AbonoOperacionCarteraBlocks(
    const common::JobData& data, const printer::PrinterConfig& config);

}  // namespace ferrolo::templates::cvencida

#endif  // FERROLO_TEMPLATES_CVENCIDA_ABONO_OPERACION_CARTERA_H_
