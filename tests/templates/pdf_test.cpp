/*
 * Tests RenderPDF and renderBlocksPDF by rendering into PDF bytes and reading them back through
 * the PdfFile helpers: words, positioned text runs, page size, content stream and a validity
 * check. Each test creates a LogCapture before rendering so that it can compare the log lines
 * written during that render. letterGrid supplies a 130 x 220 cell grid on Letter paper, and most
 * cases change a single field of it. Positions are checked in points from the top-left, with a
 * cell of 612/130 by 792/220 pt.
 */
#include "templates/pdf.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/pdf_tools.h"

namespace ferrolo::templates {
namespace {

using common::Block;
using common::Blocks;
using testing::LogCapture;
using testing::PdfFile;

// The trailing four zeros are the margins; the second LogsTheConfigurationAsGiven case sets two of
// them.
printer::PrinterConfig letterGrid() {
  return {"as_pdf", 1, 130, 220, "Letter", 0, 0, 0, 0};
}

using testing::kCourierMetrics;
using testing::TextRun;

// On failure it records the error and returns an empty string, so the checks that follow still run
// and fail on their own.
std::string pdfOf(const Result<std::string>& bytes) {
  EXPECT_TRUE(bytes.has_value()) << bytes.error().message();
  return bytes.value_or("");
}

// The calibration template draws an "X" per mark, so counting that letter across all extracted
// words counts the marks.
std::size_t countMarks(const PdfFile& pdf) {
  std::size_t marks = 0;
  for (const testing::PdfWord& word : pdf.Words()) {
    marks += std::count(word.text.begin(), word.text.end(), 'X');
  }
  return marks;
}

// Names match without regard to case but are otherwise exact, so surrounding spaces and an
// accented "ó" are rejected; a rejected name writes no log line at all.
TEST(RenderPDFTest, LooksUpTheLowerCasedName) {
  struct Case {
    std::string name;
    std::vector<std::string> log;  // empty: "unknown template"
  };
  // The log ends the same for every accepted name: 14300 blocks, half of the 130 x 220 cells,
  // which is the checkerboard.
  const std::string line = " blocks=14300 paper=Letter grid=130x220";
  const Case cases[] = {
      {"calibration", {"render pdf template=calibration" + line}},
      {"Calibracion", {"render pdf template=Calibracion" + line}},
      {"CALIBRATE", {"render pdf template=CALIBRATE" + line}},
      // Simple case mapping turns the dotted capital I into a plain "i".
      {"CAL\u0130BRATE", {"render pdf template=CAL\u0130BRATE" + line}},
      {" calibration", {}},
      {"calibration ", {}},
      {"calibración", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture per case keeps each case's log separate.
    const LogCapture log;
    const Result<std::string> pdf = RenderPDF(c.name, {}, letterGrid());
    if (c.log.empty()) {
      ASSERT_FALSE(pdf);
      EXPECT_EQ(pdf.error().message(), "unknown template");
    } else {
      ASSERT_TRUE(pdf) << pdf.error().message();
      EXPECT_TRUE(pdf->starts_with("%PDF-"));
    }
    EXPECT_EQ(log.Messages(), c.log);
  }
}

TEST(RenderPDFTest, CalibrationPageReadsBack) {
  const LogCapture log;
  const PdfFile pdf(pdfOf(RenderPDF("calibration", {}, letterGrid())));
  // 14300 = 130 * 220 / 2, one mark on every other cell.
  EXPECT_EQ(countMarks(pdf), 14300u);
  const std::vector<TextRun> runs = pdf.Runs(kCourierMetrics);
  ASSERT_FALSE(runs.empty());
  // The first cell has x 0 and baseline 0.8 * 792/220 = 2.88 pt, at the default size 7.
  EXPECT_EQ(runs.front(), (TextRun{"X", 0, 2.88, 7}));
  // Runs placed one after another do not drift.
  EXPECT_EQ(runs.back(), (TextRun{"X", 607.29, 791.28, 7}));
  EXPECT_EQ(pdf.PageSize(), "612 x 792 pts (letter)");
  EXPECT_NE(pdf.Info().output.find("Pages:           1\n"), std::string::npos);
  // One text object, and the font set once, for the whole checkerboard.
  const std::string content = pdf.Content();
  // Counting lines that end in the operators checks that all 14300 marks share one BT and one Tf.
  EXPECT_EQ(testing::CountLinesEndingWith(content, "BT"), 1);
  EXPECT_EQ(testing::CountLinesEndingWith(content, " Tf"), 1);
  EXPECT_EQ(pdf.Check().status, 0) << pdf.Check().output;
}

TEST(RenderPDFTest, LogsTheConfigurationAsGiven) {
  struct Case {
    const char* name;
    printer::PrinterConfig config;
    std::string log;
    std::size_t marks;
  };
  // 2400 = 80 * 60 / 2, the checkerboard on the default grid, while the log keeps the 0x0 and the
  // paper spelling it was given.
  const Case cases[] = {
      {"grid sizes 0 default to 80 x 60 but log as 0",
       {"as_pdf", 1, 0, 0, "LETTER", 0, 0, 0, 0},
       "render pdf template=calibration blocks=2400 paper=LETTER grid=0x0",
       2400},
      {"margins leave no usable area: a blank page",
       {"as_pdf", 1, 130, 220, "Letter", 100, 0, 30, 0},
       "render pdf template=calibration blocks=0 paper=Letter grid=130x220",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LogCapture log;
    const PdfFile pdf(pdfOf(RenderPDF("calibration", {}, c.config)));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{c.log});
    EXPECT_EQ(countMarks(pdf), c.marks);
    EXPECT_EQ(pdf.PageSize(), "612 x 792 pts (letter)");
  }
}

// A block is drawn only when 0 <= x < columns and 0 <= y < rows; every other block produces one
// log line, with its text quoted and any inner quote escaped.
TEST(RenderBlocksPDFTest, PlacesBlocksOnTheGridAndSkipsThoseOutside) {
  const Blocks blocks = {
      {10, 20, "X", 0},        {0, 0, "a", 0},      {130, 5, "c\"1", 0},
      {129, 219, "z", 0},      {5, 220, "r", 0},    {-1, 3, "neg", 0},
      {3, -1, "neg", 0},       {11, 20, "Y", 0},    {129, 5, "w", 0},
  };
  const LogCapture log;
  const PdfFile pdf(pdfOf(renderBlocksPDF(blocks, letterGrid())));
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{
                "pdf block out of bounds x=130 y=5 grid=130x220 text=\"c\\\"1\"",
                "pdf block out of bounds x=5 y=220 grid=130x220 text=\"r\"",
                "pdf block out of bounds x=-1 y=3 grid=130x220 text=\"neg\"",
                "pdf block out of bounds x=3 y=-1 grid=130x220 text=\"neg\"",
            }));
  // Cells of 612/130 by 792/220 pt; the baseline 0.8 of a cell down.
  EXPECT_EQ(pdf.Runs(kCourierMetrics),
            (std::vector<TextRun>{{"a", 0, 2.88, 7},
                                  {"w", 607.29, 20.88, 7},
                                  {"X", 47.08, 74.88, 7},
                                  {"Y", 51.78, 74.88, 7},
                                  {"z", 607.29, 791.28, 7}}));
}

// Sizes of 0 or below fall back to 7. Characters outside Windows-1252 such as the arrow become
// ".", and spaces split runs: each Courier 9 character advances 5.4 pt, so "Ñandú " puts N° at
// 32.4.
TEST(RenderBlocksPDFTest, SizesAndCharacters) {
  const Blocks blocks = {
      {0, 10, "cero", 0},
      {0, 20, "negativo", -3},
      {0, 30, "diez", 10},
      {0, 40, "a→b", 8},
      {0, 50, "Ñandú N° 5 € ½", 9},
  };
  const PdfFile pdf(pdfOf(renderBlocksPDF(blocks, letterGrid())));
  EXPECT_EQ(pdf.Runs(kCourierMetrics),
            (std::vector<TextRun>{{"cero", 0, 38.88, 7},
                                  {"negativo", 0, 74.88, 7},
                                  {"diez", 0, 110.88, 10},
                                  {"a.b", 0, 146.88, 8},
                                  {"Ñandú", 0, 182.88, 9},
                                  {"N°", 32.4, 182.88, 9},
                                  {"5", 48.6, 182.88, 9},
                                  {"€", 59.4, 182.88, 9},
                                  {"½", 70.2, 182.88, 9}}));
  const std::string fonts = pdf.Fonts().output;
  EXPECT_NE(fonts.find("Courier                              Type 1            WinAnsi"),
            std::string::npos) << fonts;
}

// Only the zero column count is replaced by the default 80, and the log line shows that result;
// "in" at column 79 lands at 79 * 612/80 = 604.35.
TEST(RenderBlocksPDFTest, DefaultGridInTheOutOfBoundsLine) {
  printer::PrinterConfig config = letterGrid();
  config.GridColumns = 0;
  const LogCapture log;
  const PdfFile pdf(
      pdfOf(renderBlocksPDF({{79, 0, "in", 0}, {80, 0, "out", 0}}, config)));
  EXPECT_EQ(log.Messages(),
            std::vector<std::string>{
                "pdf block out of bounds x=80 y=0 grid=80x220 text=\"out\""});
  EXPECT_EQ(pdf.Runs(kCourierMetrics),
            (std::vector<TextRun>{{"in", 604.35, 2.88, 7}}));
}

// Names are case-insensitive, the empty name gives A4, and an unknown name fails with that name
// lower-cased.
TEST(RenderBlocksPDFTest, PaperByName) {
  struct Case {
    std::string paper;
    std::string expected;  // page size, or the error
  };
  const Case cases[] = {
      {"Letter", "612 x 792 pts (letter)"},
      {"LETTER", "612 x 792 pts (letter)"},
      {"", "595.28 x 841.89 pts (A4)"},
      {"legal", "612 x 1008 pts"},
      {"Carta", "unknown page size carta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    printer::PrinterConfig config = letterGrid();
    config.PaperSize = c.paper;
    const LogCapture log;
    const Result<std::string> bytes =
        renderBlocksPDF({{1, 1, "in", 0}, {200, 1, "out", 0}}, config);
    // Blocks are checked against the grid whatever the paper.
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{
                  "pdf block out of bounds x=200 y=1 grid=130x220 text=\"out\""});
    // An unknown paper yields an error instead of bytes, and the expected string then holds the
    // message.
    if (bytes) {
      const PdfFile pdf(*bytes);
      EXPECT_EQ(pdf.PageSize(), c.expected);
      EXPECT_EQ(pdf.Check().status, 0) << pdf.Check().output;
    } else {
      EXPECT_EQ(bytes.error().message(), c.expected);
    }
  }
}

// Even when the paper fails, the render log line is written first, with the paper spelled as
// given.
TEST(RenderPDFTest, UnknownPaperFailsWithoutBytes) {
  printer::PrinterConfig config = letterGrid();
  config.PaperSize = "Oficio";
  const LogCapture log;
  const Result<std::string> bytes = RenderPDF("calibrate", {}, config);
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().message(), "unknown page size oficio");
  EXPECT_EQ(log.Messages(),
            std::vector<std::string>{"render pdf template=calibrate "
                                     "blocks=14300 paper=Oficio grid=130x220"});
}

}  // namespace
}  // namespace ferrolo::templates
