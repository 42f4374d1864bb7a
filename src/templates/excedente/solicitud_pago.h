// Solicitud de pago de excedentes: the request to pay surplus amounts out
// to a client, printed on its pre-printed stationery.
#ifndef FERROLO_TEMPLATES_EXCEDENTE_SOLICITUD_PAGO_H_
#define FERROLO_TEMPLATES_EXCEDENTE_SOLICITUD_PAGO_H_

#include "printer/config.h"
#include "templates/common/block.h"
#include "templates/common/job_data.h"

namespace ferrolo::templates::excedente {

// The request (folio, executive), the client, where the money goes, up to
// 18 payment rows with their count and total, the signature lines and an
// optional footer, offset by the configured left and top margins. Everything
// below the client moves down with the destination and the payments
// printed. Reads the request record "printData"; without it the values are
// empty and there are no payments.
common::Blocks SolicitudPagoBlocks(const common::JobData& data,
                                   const printer::PrinterConfig& config);

}  // namespace ferrolo::templates::excedente

#endif  // FERROLO_TEMPLATES_EXCEDENTE_SOLICITUD_PAGO_H_
