// QR codes (ISO/IEC 18004) as PNG images for the PDF writer.
#ifndef FERROLO_TEMPLATES_QR_PNG_H_
#define FERROLO_TEMPLATES_QR_PNG_H_

#include <string>
#include <string_view>

#include "base/error.h"

namespace ferrolo::templates {

enum class QrLevel { kL, kM, kQ, kH };

// A `pixels` x `pixels` 8-bit grey PNG (no alpha channel) of the QR code of
// the bytes of `text` at error-correction `level`: black modules on white
// with the standard quiet zone of 4 modules, the whole symbol stretched over
// the image. Fails when the text is empty or too long for any QR version.
Result<std::string> qrCodePNG(std::string_view text, int pixels, QrLevel level);

}  // namespace ferrolo::templates

#endif  // FERROLO_TEMPLATES_QR_PNG_H_
