// Liquidación de operaciones en cartera: the settlement of one or more
// overdue operations that a client pays off together, printed on its
// pre-printed stationery.
#ifndef FERROLO_TEMPLATES_CVENCIDA_LIQUIDACION_OPERACION_CARTERA_H_
#define FERROLO_TEMPLATES_CVENCIDA_LIQUIDACION_OPERACION_CARTERA_H_

#include "printer/config.h"
#include "templates/common/block.h"
#include "templates/common/job_data.h"

namespace ferrolo::templates::cvencida {

// 42 + 2n blocks: the client and up to 15 operations ("operaciones", one
// row each) on the left half, the settlement section below them, and the
// amounts settled by concept on the right, each offset by the configured
// left and top margins. Missing data prints as empty text, missing amounts
// of the breakdown as 0.
common::Blocks LiquidacionOperacionCarteraBlocks(
    const common::JobData& data, const printer::PrinterConfig& config);

}  // namespace ferrolo::templates::cvencida

#endif  // FERROLO_TEMPLATES_CVENCIDA_LIQUIDACION_OPERACION_CARTERA_H_
