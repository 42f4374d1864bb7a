// Cupón de plan de pago: the coupon of a payment plan agreed for an overdue
// debt, printed on its pre-printed stationery.
#ifndef FERROLO_TEMPLATES_CVENCIDA_CUPON_PLAN_PAGO_H_
#define FERROLO_TEMPLATES_CVENCIDA_CUPON_PLAN_PAGO_H_

#include "printer/config.h"
#include "templates/common/block.h"
#include "templates/common/job_data.h"

namespace ferrolo::templates::cvencida {

// The 38 blocks of the coupon: client and plan terms on the left half, the
// amounts of the agreement, the means of payment and the signature on the
// right, each offset by the configured left and top margins. Missing data,
// amounts included, prints as empty text.
common::Blocks CuponPlanPagoBlocks(const common::JobData& data,
                                   const printer::PrinterConfig& config);

}  // namespace ferrolo::templates::cvencida

#endif  // FERROLO_TEMPLATES_CVENCIDA_CUPON_PLAN_PAGO_H_
