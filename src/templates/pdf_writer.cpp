#include "templates/pdf_writer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include <hpdf.h>
#include <hpdf_pages.h>
#include <hpdf_streams.h>
#include <png.h>

#include "base/text.h"
#include "templates/win1252.h"

namespace ferrolo::templates {
namespace {

constexpr PaperSize kPapers[] = {
    {"A1", 1683.78, 2383.94},  {"A2", 1190.55, 1683.78},
    {"A3", 841.89, 1190.55},   {"A4", 595.28, 841.89},
    {"A5", 420.94, 595.28},    {"A6", 297.64, 420.94},
    {"Letter", 612, 792},      {"Legal", 612, 1008},
    {"Tabloid", 792, 1224},
};
constexpr std::string_view kDefaultPaper = "A4";

// Core fonts, indexed by PdfFont. WinAnsiEncoding is Windows-1252, the
// encoding toWindows1252 produces.
constexpr std::array<const char*, 3> kFontNames = {"Courier", "Times-Roman",
                                                   "Times-Bold"};
constexpr char kFontEncoding[] = "WinAnsiEncoding";

Error libharuError(HPDF_STATUS status, HPDF_STATUS detail) {
  char message[64];
  std::snprintf(message, sizeof message, "pdf writer error 0x%04X (detail %u)",
                static_cast<unsigned>(status), static_cast<unsigned>(detail));
  return Error(message);
}

// Pixels of a PNG laid onto white: 8-bit grey, or 8-bit RGB for colour.
struct Pixels {
  std::vector<unsigned char> data;
  unsigned width = 0;
  unsigned height = 0;
  bool color = false;
};

Result<Pixels> decodeOnWhite(std::string_view png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    return Fail(std::string("png image: ") + image.message);
  }
  Pixels pixels;
  pixels.color = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
  image.format = pixels.color ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
  pixels.width = image.width;
  pixels.height = image.height;
  pixels.data.resize(PNG_IMAGE_SIZE(image));
  const png_color white{255, 255, 255};
  // Frees the image whether or not it succeeds.
  if (!png_image_finish_read(&image, &white, pixels.data.data(), 0, nullptr)) {
    return Fail(std::string("png image: ") + image.message);
  }
  return pixels;
}

// Text positions are written in whole units of 1/10000 point, so that
// relative moves add up exactly.
constexpr std::int64_t kUnitsPerPoint = 10000;
constexpr int kUnitDigits = 4;

// A point on the page, in units, from the bottom left.
struct Position {
  std::int64_t x;
  std::int64_t y;
};

// `units` in points, in the shortest exact decimal form.
void appendPoints(std::string& out, std::int64_t units) {
  if (units < 0) out += '-';
  const std::uint64_t magnitude =
      units < 0 ? 0 - static_cast<std::uint64_t>(units)
                : static_cast<std::uint64_t>(units);
  out += std::to_string(magnitude / kUnitsPerPoint);
  unsigned fraction = magnitude % kUnitsPerPoint;
  if (fraction == 0) return;
  int digits = kUnitDigits;
  for (; fraction % 10 == 0; fraction /= 10) --digits;
  char text[8];
  std::snprintf(text, sizeof text, ".%0*u", digits, fraction);
  out += text;
}

// A PDF literal string; delimiters, the escape character and bytes outside
// printable ASCII are written as octal escapes.
void appendString(std::string& out, std::string_view bytes) {
  out += '(';
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E || c == '(' || c == ')' || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += ')';
}

// libharu writes each operator through a 512-byte buffer that it clears
// byte by byte, which dominates a page of thousands of runs; text runs are
// therefore written straight into the page's content stream.
HPDF_Stream contentStream(HPDF_Page page) {
  return static_cast<HPDF_PageAttr>(page->attr)->stream;
}

}  // namespace

Result<PaperSize> findPaperSize(std::string_view name) {
  if (name.empty()) name = kDefaultPaper;
  for (const PaperSize& paper : kPapers) {
    if (text::EqualFold(name, paper.name)) return paper;
  }
  return Fail("unknown page size " + text::ToLower(name));
}

struct PdfDocument::State {
  HPDF_Doc doc = nullptr;
  HPDF_Page page = nullptr;
  PaperSize paper{};
  std::optional<Error> error;
  std::array<HPDF_Font, kFontNames.size()> fonts{};
  HPDF_Font font = nullptr;  // what the page's content stream has set
  double font_size = 0;
  double word_space = 0;
  bool in_text = false;
  std::optional<Position> line;  // start of the text object's current line
  std::string run;               // scratch space for one run's operators

  ~State() {
    if (doc != nullptr) HPDF_Free(doc);
  }

  void fail(Error e) {
    if (!error) error = std::move(e);
  }

  // Records a libharu failure; true when `status` is success.
  bool check(HPDF_STATUS status) {
    if (status == HPDF_OK) return true;
    fail(libharuError(status, HPDF_GetErrorDetail(doc)));
    return false;
  }

  // True when drawing on the current page may go on.
  bool drawable() {
    if (error) return false;
    if (page == nullptr) fail(Error("pdf writer: no page"));
    return !error;
  }

  HPDF_Font loadFont(PdfFont which) {
    HPDF_Font& font = fonts[static_cast<std::size_t>(which)];
    if (font == nullptr) {
      font = HPDF_GetFont(doc, kFontNames[static_cast<std::size_t>(which)],
                          kFontEncoding);
      if (font == nullptr) check(HPDF_GetError(doc));
    }
    return font;
  }

  // Text runs share one text object until something else is drawn.
  bool beginText() {
    if (in_text) return true;
    line.reset();
    in_text = check(HPDF_Page_BeginText(page));
    return in_text;
  }

  void endText() {
    if (!in_text) return;
    in_text = false;
    check(HPDF_Page_EndText(page));
  }
};

PdfDocument::PdfDocument(std::string_view paper)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  const Result<PaperSize> size = findPaperSize(paper);
  if (!size) {
    s.fail(size.error());
    return;
  }
  s.paper = *size;
  s.doc = HPDF_New(nullptr, nullptr);
  if (s.doc == nullptr) {
    s.fail(Error("pdf writer: out of memory"));
    return;
  }
  s.check(HPDF_SetCompressionMode(s.doc, HPDF_COMP_ALL));
}

PdfDocument::~PdfDocument() = default;

double PdfDocument::pageWidth() const { return state_->paper.width; }
double PdfDocument::pageHeight() const { return state_->paper.height; }

void PdfDocument::addPage() {
  State& s = *state_;
  if (s.error) return;
  s.endText();
  s.page = HPDF_AddPage(s.doc);
  if (s.page == nullptr) {
    s.check(HPDF_GetError(s.doc));
    return;
  }
  s.font = nullptr;
  s.font_size = 0;
  s.word_space = 0;
  s.check(HPDF_Page_SetWidth(s.page, s.paper.width)) &&
      s.check(HPDF_Page_SetHeight(s.page, s.paper.height));
}

void PdfDocument::setFont(PdfFont font, double size) {
  State& s = *state_;
  if (!s.drawable()) return;
  const HPDF_Font loaded = s.loadFont(font);
  if (loaded == nullptr || (loaded == s.font && size == s.font_size)) return;
  if (s.check(HPDF_Page_SetFontAndSize(s.page, loaded, size))) {
    s.font = loaded;
    s.font_size = size;
  }
}

void PdfDocument::setWordSpace(double points) {
  State& s = *state_;
  if (!s.drawable() || points == s.word_space) return;
  if (s.check(HPDF_Page_SetWordSpace(s.page, points))) s.word_space = points;
}

void PdfDocument::text(double x, double baseline, std::string_view utf8) {
  State& s = *state_;
  if (!s.drawable() || !s.beginText()) return;
  if (s.font == nullptr) {
    s.fail(Error("pdf writer: no font"));
    return;
  }
  const Position at{std::llround(x * kUnitsPerPoint),
                    std::llround((s.paper.height - baseline) * kUnitsPerPoint)};
  std::string& run = s.run;
  run.clear();
  // Along a line, a move relative to the previous run: short and repetitive
  // on a grid, so the stream compresses fast.
  if (s.line && s.line->y == at.y) {
    appendPoints(run, at.x - s.line->x);
    run += " 0 Td\n";
  } else {
    run += "1 0 0 1 ";
    appendPoints(run, at.x);
    run += ' ';
    appendPoints(run, at.y);
    run += " Tm\n";
  }
  s.line = at;
  appendString(run, toWindows1252(utf8));
  run += " Tj\n";
  s.check(HPDF_Stream_Write(contentStream(s.page),
                            reinterpret_cast<const HPDF_BYTE*>(run.data()),
                            run.size()));
}

double PdfDocument::textWidth(std::string_view utf8) const {
  const State& s = *state_;
  if (s.error || s.font == nullptr) return 0;
  const std::string bytes = toWindows1252(utf8);
  const HPDF_TextWidth width = HPDF_Font_TextWidth(
      s.font, reinterpret_cast<const HPDF_BYTE*>(bytes.data()), bytes.size());
  return width.width * s.font_size / 1000;
}

Status PdfDocument::drawPng(std::string_view png, double x, double y,
                            double width, double height) {
  State& s = *state_;
  if (!s.drawable()) return {};
  Result<Pixels> pixels = decodeOnWhite(png);
  if (!pixels) return Fail(pixels.error());
  const HPDF_Image image = HPDF_LoadRawImageFromMem(
      s.doc, pixels->data.data(), pixels->width, pixels->height,
      pixels->color ? HPDF_CS_DEVICE_RGB : HPDF_CS_DEVICE_GRAY, 8);
  if (image == nullptr) {
    const Error error = libharuError(HPDF_GetError(s.doc),
                                     HPDF_GetErrorDetail(s.doc));
    HPDF_ResetError(s.doc);  // the document stays usable without the image
    return Fail(error);
  }
  if (height <= 0) height = width * pixels->height / pixels->width;
  s.endText();
  s.check(HPDF_Page_DrawImage(s.page, image, x, s.paper.height - y - height,
                              width, height));
  return {};
}

Result<std::string> PdfDocument::write() {
  State& s = *state_;
  s.endText();
  if (s.error) return Fail(*s.error);
  if (!s.check(HPDF_SaveToStream(s.doc))) return Fail(*s.error);
  const HPDF_UINT32 size = HPDF_GetStreamSize(s.doc);
  std::string bytes(size, '\0');
  HPDF_UINT32 read = size;
  s.check(HPDF_ResetStream(s.doc));
  const HPDF_STATUS status = HPDF_ReadFromStream(
      s.doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &read);
  if (status != HPDF_OK && status != HPDF_STREAM_EOF) s.check(status);
  if (!s.error && read != size) s.fail(Error("pdf writer: short read"));
  if (s.error) return Fail(*s.error);
  return bytes;
}

}  // namespace ferrolo::templates
