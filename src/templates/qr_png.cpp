#include "templates/qr_png.h"

#include <png.h>
#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace ferrolo::templates {
namespace {

constexpr int kQuietZone = 4;  // modules of white around the symbol

struct QrFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};
using QrPtr = std::unique_ptr<QRcode, QrFree>;

QRecLevel toQrencode(QrLevel level) {
  switch (level) {
    case QrLevel::kL: return QR_ECLEVEL_L;
    case QrLevel::kM: return QR_ECLEVEL_M;
    case QrLevel::kQ: return QR_ECLEVEL_Q;
    case QrLevel::kH: return QR_ECLEVEL_H;
  }
  return QR_ECLEVEL_M;
}

// Grey pixels (0 black, 255 white) of `code` with its quiet zone, each pixel
// taking the module under its position.
std::vector<unsigned char> rasterise(const QRcode& code, int pixels) {
  const int modules = code.width + 2 * kQuietZone;
  std::vector<unsigned char> grey(static_cast<std::size_t>(pixels) * pixels);
  for (int y = 0; y < pixels; ++y) {
    const int my = y * modules / pixels - kQuietZone;
    for (int x = 0; x < pixels; ++x) {
      const int mx = x * modules / pixels - kQuietZone;
      const bool dark = mx >= 0 && my >= 0 && mx < code.width &&
                        my < code.width &&
                        (code.data[my * code.width + mx] & 1) != 0;
      grey[static_cast<std::size_t>(y) * pixels + x] = dark ? 0 : 255;
    }
  }
  return grey;
}

Result<std::string> encodeGreyPNG(const std::vector<unsigned char>& grey,
                                  int pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels);
  image.height = static_cast<png_uint_32>(pixels);
  image.format = PNG_FORMAT_GRAY;
  // One pass into a buffer of the largest size the image can take.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string png(size, '\0');
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, grey.data(), 0,
                                 nullptr)) {
    return Fail(std::string("encode png: ") + image.message);
  }
  png.resize(size);
  return png;
}

}  // namespace

Result<std::string> qrCodePNG(std::string_view text, int pixels,
                              QrLevel level) {
  if (text.empty()) return Fail("encode qr code: empty text");
  if (pixels <= 0) return Fail("encode qr code: invalid size");
  // Byte mode over the exact bytes: no text form is assumed or truncated.
  QrPtr code(QRcode_encodeData(
      static_cast<int>(text.size()),
      reinterpret_cast<const unsigned char*>(text.data()), 0,
      toQrencode(level)));
  if (code == nullptr) {
    return Fail(Error::FromErrno("encode qr code", errno));
  }
  return encodeGreyPNG(rasterise(*code, pixels), pixels);
}

}  // namespace ferrolo::templates
