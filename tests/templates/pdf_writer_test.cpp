/*
 * Tests findPaperSize and PdfDocument by building a document with addPage, setFont, text,
 * setWordSpace and drawPng, then calling write() and reading the bytes back through PdfFile.
 * Positions are given in points from the page's top-left. A page has to exist before drawing and a
 * font before text. Misuse and a bad paper name do not stop the later calls; write() reports the
 * first such failure instead of returning bytes. A failed drawPng, by contrast, returns its own
 * error and leaves the document writable.
 */
#include "templates/pdf_writer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "support/pdf_tools.h"

namespace ferrolo::templates {
namespace {

using testing::PdfFile;

using testing::kCourierMetrics;
using testing::kTimesMetrics;
using testing::TextRun;

// "name encoding" of each font pdffonts lists.
std::vector<std::string> fontsOf(const PdfFile& pdf) {
  // Builds "name encoding" for each listed font from the first and fourth fields, since a type
  // such as "Type 1" takes two fields.
  std::istringstream lines(pdf.Fonts().output);
  std::vector<std::string> fonts;
  std::string line;
  // Drops the two header lines of the listing.
  for (int skip = 2; skip > 0 && std::getline(lines, line);) --skip;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, type1, type2, encoding;
    fields >> name >> type1 >> type2 >> encoding;
    fonts.push_back(name + " " + encoding);
  }
  return fonts;
}

// An 8-bit PNG of `width` x 1 pixels in `format`.
std::string makePng(png_uint_32 format, png_uint_32 width,
                    const std::vector<unsigned char>& pixels) {
  // Zero-initialised so that the fields not set here start cleared, as libpng's simplified API
  // expects.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = 1;
  image.format = format;
  png_alloc_size_t size = 0;
  // The first call passes no buffer and only stores the needed size; the second writes into a
  // buffer of that size. A row stride of 0 lets libpng derive it from the width and format.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0,
                                        pixels.data(), 0, nullptr));
  std::string png(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0,
                                        pixels.data(), 0, nullptr));
  return png;
}

// Like pdfOf: on failure it records the error and returns an empty document string.
std::string written(PdfDocument& doc) {
  Result<std::string> bytes = doc.write();
  EXPECT_TRUE(bytes.has_value()) << bytes.error().message();
  return bytes.value_or("");
}

// Lookup ignores case, but leading spaces are not trimmed, and the error repeats the name
// lower-cased, including "Ñ" to "ñ".
TEST(FindPaperSizeTest, KnowsTheTableWithoutRegardToCase) {
  struct Case {
    std::string name;
    std::string expected;  // "name width height" or the error
  };
  const Case cases[] = {
      {"Letter", "Letter 612 792"},     {"LETTER", "Letter 612 792"},
      {"", "A4 595.28 841.89"},         {"a1", "A1 1683.78 2383.94"},
      {"A2", "A2 1190.55 1683.78"},     {"A3", "A3 841.89 1190.55"},
      {"a5", "A5 420.94 595.28"},       {"A6", "A6 297.64 420.94"},
      {"legal", "Legal 612 1008"},      {"TABLOID", "Tabloid 792 1224"},
      {"Carta", "unknown page size carta"},
      {" A4", "unknown page size  a4"},
      {"OFICIO Ñ", "unknown page size oficio ñ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<PaperSize> paper = findPaperSize(c.name);
    std::ostringstream got;
    if (paper) {
      got << paper->name << ' ' << paper->width << ' ' << paper->height;
    } else {
      got << paper.error().message();
    }
    EXPECT_EQ(got.str(), c.expected);
  }
}

// Courier 10 advances 6 pt per character, so "Señor " puts N° at 100 + 36 = 136. Each run is
// measured with the metrics of the font it was drawn in, which is why the runs are split between
// the Courier and Times lists.
TEST(PdfDocumentTest, PlacesTextsFromTheTopLeftInTheCoreFonts) {
  PdfDocument doc("Letter");
  doc.addPage();
  doc.setFont(PdfFont::kCourier, 7);
  doc.text(47.08, 74.88, "X");
  doc.setFont(PdfFont::kCourier, 10);
  doc.text(100, 200, "Señor N°");
  doc.text(100, 220, "(a\\b)");
  doc.setFont(PdfFont::kTimesRoman, 10);
  doc.text(36, 300, "pagaré €5");
  doc.setFont(PdfFont::kTimesBold, 16);
  doc.text(300, 780, "PAGARÉ");
  const PdfFile pdf(written(doc));

  const std::vector<TextRun> courier = pdf.Runs(kCourierMetrics);
  EXPECT_EQ(std::vector<TextRun>(courier.begin(), courier.begin() + 4),
            (std::vector<TextRun>{{"X", 47.08, 74.88, 7},
                                  {"Señor", 100, 200, 10},
                                  {"N°", 136, 200, 10},
                                  {"(a\\b)", 100, 220, 10}}));
  const std::vector<TextRun> times = pdf.Runs(kTimesMetrics);
  EXPECT_EQ(std::vector<TextRun>(times.begin() + 4, times.end()),
            (std::vector<TextRun>{{"pagaré", 36, 300, 10},
                              {"€5", 65.15, 300, 10},
                              {"PAGARÉ", 300, 780, 16}}));
  // Each font is listed once, in the order it was first used, although Courier was set twice.
  EXPECT_EQ(fontsOf(pdf),
            (std::vector<std::string>{"Courier WinAnsi", "Times-Roman WinAnsi",
                                      "Times-Bold WinAnsi"}));
  EXPECT_EQ(pdf.PageSize(), "612 x 792 pts (letter)");
  EXPECT_EQ(pdf.Check().status, 0) << pdf.Check().output;
}

// Widths are font size * character count for Courier, for example 7 * 3 for "ABC ñ" once ñ is one
// byte. With no font the width is 0.
TEST(PdfDocumentTest, MeasuresInTheCurrentFont) {
  struct Case {
    const char* name;
    std::function<void(PdfDocument&)> font;
    std::string text;
    double expected;
  };
  const Case cases[] = {
      {"no font yet", [](PdfDocument&) {}, "abc", 0},
      {"courier 7", [](PdfDocument& d) { d.setFont(PdfFont::kCourier, 7); },
       "ABC ñ", 21},
      {"times 10, accent converted before measuring",
       [](PdfDocument& d) { d.setFont(PdfFont::kTimesRoman, 10); },
       "Debo (debemos) y pagaré", 103.02},
      {"times bold 12", [](PdfDocument& d) { d.setFont(PdfFont::kTimesBold, 12); },
       "AVAL", 33.996},
      {"word spacing excluded",
       [](PdfDocument& d) {
         d.setFont(PdfFont::kCourier, 10);
         d.setWordSpace(5);
       },
       "a b", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document per case keeps each case's font and word spacing from carrying over.
    PdfDocument doc("A4");
    doc.addPage();
    c.font(doc);
    EXPECT_NEAR(doc.textWidth(c.text), c.expected, 1e-3);
  }
}

TEST(PdfDocumentTest, WordSpacingWidensSpacesOnly) {
  PdfDocument doc("Letter");
  doc.addPage();
  doc.setFont(PdfFont::kTimesRoman, 10);
  const double plain = doc.textWidth("uno dos tres");
  doc.setWordSpace(10);
  doc.text(100, 100, "uno dos tres");
  doc.setWordSpace(0);
  doc.text(100, 120, "uno dos tres");
  std::vector<testing::PdfWord> words = PdfFile(written(doc)).Words();
  // Each line has three words, so sorting by top then left puts the spaced line first.
  ASSERT_EQ(words.size(), 6u);
  std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
    return std::pair(a.yMin, a.xMin) < std::pair(b.yMin, b.xMin);
  });
  // Two spaces widened by 10 each give plain + 20; setting the spacing back to 0 restores the
  // plain width.
  EXPECT_NEAR(words[2].xMax - words[0].xMin, plain + 20, 0.01);
  EXPECT_NEAR(words[5].xMax - words[3].xMin, plain, 0.01);
}

// Printers get compressed streams and one text object for runs drawn one
// after another, with the font written only when it changes.
TEST(PdfDocumentTest, SharesTextObjectsAndFontSettings) {
  PdfDocument doc("Letter");
  doc.addPage();
  // Fonts 7,7,7,10,10,7 change three times, so three Tf; the repeated sizes add no Tf of their
  // own.
  for (const double size : {7, 7, 7, 10, 10, 7}) {
    doc.setFont(PdfFont::kCourier, size);
    doc.text(10, 10 * size, "x");
  }
  // The image ends the text object, so the later text opens a second BT.
  ASSERT_TRUE(doc.drawPng(makePng(PNG_FORMAT_GRAY, 1, {0}), 10, 300, 10));
  // This 7 equals the font already current before the image, so it adds no fourth Tf.
  doc.setFont(PdfFont::kCourier, 7);
  doc.text(10, 400, "after the image");
  const std::string bytes = written(doc);
  const PdfFile pdf(bytes);
  const std::string content = pdf.Content();
  EXPECT_EQ(testing::CountLinesEndingWith(content, "BT"), 2);
  EXPECT_EQ(testing::CountLinesEndingWith(content, "ET"), 2);
  EXPECT_EQ(testing::CountLinesEndingWith(content, " Tf"), 3);
  EXPECT_EQ(testing::CountLinesEndingWith(content, " Tj"), 7);
  EXPECT_NE(bytes.find("/FlateDecode"), std::string::npos);
  EXPECT_EQ(pdf.Check().status, 0) << pdf.Check().output;
}

// Alpha is laid over white rather than kept as a soft mask, so transparent pixels print white.
TEST(PdfDocumentTest, LaysImagesOntoWhiteWithoutTransparency) {
  struct Case {
    const char* name;
    std::string png;
    double height;          // 0: from the proportions
    std::string left;       // colour of the first pixel's area
    std::string right;      // colour of the second pixel's area
  };
  const Case cases[] = {
      {"rgba: transparent and opaque red",
       makePng(PNG_FORMAT_RGBA, 2, {0, 0, 255, 0, 255, 0, 0, 255}), 0,
       "255,255,255", "255,0,0"},
      {"grey with alpha, stretched",
       makePng(PNG_FORMAT_GA, 2, {0, 0, 0, 255}), 50, "255,255,255",
       "0,0,0"},
      {"rgb", makePng(PNG_FORMAT_RGB, 2, {0, 0, 255, 0, 255, 0}), 0,
       "0,0,255", "0,255,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfDocument doc("Letter");
    doc.addPage();
    // 200 pt wide: two pixels of 100 pt, 100 pt high unless stretched.
    ASSERT_TRUE(doc.drawPng(c.png, 100, 100, 200, c.height));
    const PdfFile pdf(written(doc));
    EXPECT_EQ(pdf.PixelAt(150, 120), c.left);
    EXPECT_EQ(pdf.PixelAt(250, 120), c.right);
    // At y 190 the proportional image is still drawn, but the 50 pt stretched one ends at 150, so
    // 160 is white.
    EXPECT_EQ(pdf.PixelAt(250, c.height > 0 ? 160 : 190), c.height > 0 ? "255,255,255" : c.right);
    EXPECT_EQ(pdf.PixelAt(50, 120), "255,255,255");
    EXPECT_EQ(pdf.Content().find("/SMask"), std::string::npos);
  }
}

TEST(PdfDocumentTest, UnreadableImageLeavesTheDocumentUsable) {
  PdfDocument doc("Letter");
  doc.addPage();
  // The failure comes back from drawPng itself, not from write().
  const Status drawn = doc.drawPng("not a png", 0, 0, 10);
  ASSERT_FALSE(drawn);
  EXPECT_EQ(drawn.error().message(), "png image: Not a PNG file");
  doc.setFont(PdfFont::kCourier, 7);
  doc.text(10, 10, "still here");
  const PdfFile pdf(written(doc));
  EXPECT_EQ(pdf.Words().size(), 2u);
}

TEST(PdfDocumentTest, ReportsTheFirstFailureAndNoBytes) {
  struct Case {
    const char* name;
    std::string paper;
    std::function<void(PdfDocument&)> draw;
    std::string expected;
  };
  // Makes a draw step that is valid on its own, so only the paper can fail.
  const auto text = [](std::string s) {
    return [s](PdfDocument& d) {
      d.addPage();
      d.setFont(PdfFont::kCourier, 7);
      d.text(10, 10, s);
    };
  };
  const Case cases[] = {
      {"unknown paper, drawing goes on quietly", "Carta", text("x"),
       "unknown page size carta"},
      {"drawing before any page", "A4",
       [](PdfDocument& d) { d.setFont(PdfFont::kCourier, 7); },
       "pdf writer: no page"},
      {"text before any font", "A4",
       [](PdfDocument& d) {
         d.addPage();
         d.text(10, 10, "x");
       },
       "pdf writer: no font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfDocument doc(c.paper);
    c.draw(doc);
    const Result<std::string> bytes = doc.write();
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.error().message(), c.expected);
  }
}

}  // namespace
}  // namespace ferrolo::templates
