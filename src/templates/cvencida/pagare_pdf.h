// The promissory note in instalments (pagaré en cuotas): a complete,
// flowing document on plain paper with the bank's logo, a QR code of the
// note's number, justified legal text in Times, one notary block for the
// signer and one for each guarantor.
#ifndef FERROLO_TEMPLATES_CVENCIDA_PAGARE_PDF_H_
#define FERROLO_TEMPLATES_CVENCIDA_PAGARE_PDF_H_

#include <string>
#include <string_view>

#include "base/error.h"
#include "printer/config.h"
#include "templates/common/job_data.h"

namespace ferrolo::templates::cvencida {

// The note as PDF bytes, on the paper named by config.PaperSize (nothing
// else of the configuration applies). Missing or malformed data prints as
// empty text and leaves out the optional paragraphs; only an unknown paper
// or a failure of the PDF writer is an error, and then no bytes are given.
Result<std::string> RenderPagarePDF(const common::JobData& data,
                                    const printer::PrinterConfig& config);

// RenderPagarePDF with the logo given as PNG bytes; a logo that cannot be
// read leaves the note without one.
Result<std::string> renderPagareWithLogo(const common::JobData& data,
                                         const printer::PrinterConfig& config,
                                         std::string_view logoPng);

// A date in words: "5 DE MARZO DE 2024" for any date FormatDateSlash reads.
// Blank input gives ""; a text that is not a valid date is returned as
// FormatDateSlash gives it.
std::string fechaPalabra(std::string_view text);

}  // namespace ferrolo::templates::cvencida

#endif  // FERROLO_TEMPLATES_CVENCIDA_PAGARE_PDF_H_
