// Boleta de garantía: a bank guarantee printed on its pre-printed
// stationery, with the issue receipt twice and the values of the document.
#ifndef FERROLO_TEMPLATES_DVALORADO_BOLETA_GARANTIA_H_
#define FERROLO_TEMPLATES_DVALORADO_BOLETA_GARANTIA_H_

#include "printer/config.h"
#include "templates/common/block.h"
#include "templates/common/job_data.h"

namespace ferrolo::templates::dvalorado {

// 27 fixed blocks (two issue receipts and the lower area of the document)
// followed by the observation wrapped three times, under each receipt and
// in the lower area. Reads flat top-level keys, texts untrimmed. Uses the
// grid width and the left, right and top margins: headings are centred
// between the margins and the observation wraps to the space between them.
common::Blocks BoletaGarantiaBlocks(const common::JobData& data,
                                    const printer::PrinterConfig& config);

}  // namespace ferrolo::templates::dvalorado

#endif  // FERROLO_TEMPLATES_DVALORADO_BOLETA_GARANTIA_H_
