/*
 * Exercises the promissory-note renderer end to end. Small helpers are called directly: the date
 * in words, line justification, and the logo and QR PNGs. Whole documents are rendered from JSON
 * job data and read back with the poppler command-line tools. readLines turns pdftotext's word
 * boxes into lines that layout tests compare with the page margins, and joined flattens those
 * lines into one string for the text tests. imageRows and decodeQr inspect the embedded pictures,
 * while PdfFile supplies the path and the pixel, info and check queries. The helpers report
 * trouble through non-fatal expectations and return empty values, so one bad case does not stop
 * the others.
 */
#include "templates/cvencida/pagare_pdf.h"

#include <png.h>

#include <cmath>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/command.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"
#include "templates/common/job_data.h"
#include "templates/cvencida/logo_png.h"
#include "templates/flow_writer.h"
#include "templates/pdf.h"
#include "templates/qr_png.h"

namespace ferrolo::templates {

// Failure messages show whole lines.
void PrintTo(const FlowLine& line, std::ostream* os) {
  *os << "{\"" << line.text << "\", " << line.wordSpace << "}";
}

namespace cvencida {
namespace {

using common::JobData;
using testing::PdfFile;
using testing::RunCommand;

// Times ascent as poppler places a word's box: yMin = baseline - 0.683 x size.
constexpr double kTimesAscent = 0.683;
// Edges of the text box on Letter: 612 pt wide less the 36 pt page margin, each moved inward by
// kCellMargin. A fully justified line must reach from kLeftEdge to kRightEdge.
constexpr double kRightEdge = 612 - 36 - kCellMargin;  // Letter, text box
constexpr double kLeftEdge = 36 + kCellMargin;

// On a decode failure this records a non-fatal failure showing the text and returns an empty
// object. The render still runs, and its own checks then show what is missing.
JobData json(std::string_view text) {
  auto data = common::DecodeJobData(text);
  EXPECT_TRUE(data.has_value()) << text;
  return data ? *data : JobData::object();
}

// Only PaperSize is set; every other field of the config keeps its default.
printer::PrinterConfig paper(std::string name) {
  printer::PrinterConfig config;
  config.PaperSize = std::move(name);
  return config;
}

// Renders on Letter unless another paper is named and returns the PDF bytes, or an empty string
// after a recorded failure. The ternary calls error() only when there is no value.
std::string render(std::string_view data, std::string paperName = "Letter") {
  auto pdf = RenderPagarePDF(json(data), paper(std::move(paperName)));
  EXPECT_TRUE(pdf.has_value()) << (pdf ? "" : pdf.error().message());
  return pdf ? *pdf : std::string();
}

// A line of text as read back: its page (from 1), its words joined by single
// spaces, the box of its words, and the size of its font.
struct Line {
  // Counted from 1, because readLines bumps its counter at each page element before any word of
  // that page.
  int page = 0;
  std::string text;
  // xMin and yMin come from the line's first word and xMax from its last word. yMin is therefore
  // the value each later word's top is compared with.
  double xMin = 0, yMin = 0, xMax = 0;
  // Each gap runs from the previous word's right edge to the next word's left edge, so a one-word
  // line has no gaps.
  std::vector<double> gaps;  // between consecutive words
};

// The lines of the document, in reading order, from pdftotext -bbox.
std::vector<Line> readLines(const PdfFile& pdf) {
  // A non-zero exit is recorded, but parsing still goes on over whatever output came back.
  const auto result = RunCommand("pdftotext -bbox '" + pdf.path() + "' -");
  EXPECT_EQ(result.status, 0) << result.output;
  // One pattern matches both a page element, which leaves group 1 unmatched, and a word with its
  // box; yMax is matched but not captured. Since . stops at a line end, the greedy text group ends
  // at the closing tag only while each word element sits on its own output line.
  static const std::regex kItem(
      R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="[-0-9.]+">(.*)</word>)re");
  std::vector<Line> lines;
  int page = 0;
  for (std::sregex_iterator it(result.output.begin(), result.output.end(),
                               kItem), end;
       it != end; ++it) {
    const std::smatch& m = *it;
    // This is a page element, so the words that follow belong to the next page.
    if (!m[1].matched) {
      ++page;
      continue;
    }
    const double xMin = std::stod(m[1]), yMin = std::stod(m[2]),
                 xMax = std::stod(m[3]);
    // A word starts a new line if it is the first word, sits on another page, or has a top more
    // than 0.01 pt from the top of the line's first word. For example, tops 204.17 and 204.175
    // join one line, while 204.17 and 218.17 do not.
    if (lines.empty() || lines.back().page != page ||
        std::abs(lines.back().yMin - yMin) > 0.01) {
      lines.push_back({page, m[4], xMin, yMin, xMax, {}});
      continue;
    }
    Line& line = lines.back();
    // The gap must be taken before xMax moves to this word's right edge, so these three steps must
    // stay in this order.
    line.gaps.push_back(xMin - line.xMax);
    line.text += " " + m[4].str();
    line.xMax = xMax;
  }
  return lines;
}

// Joins every line with one space, across paragraphs and pages, so an expected phrase may cross a
// line break: lines "a b" and "c" give "a b c".
std::string joined(const std::vector<Line>& lines) {
  std::string all;
  for (const Line& l : lines) all += (all.empty() ? "" : " ") + l.text;
  return all;
}

// Overlapping matches count, because each search restarts one byte after the last hit: "aa" occurs
// 2 times in "aaa".
int occurrences(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + 1)) {
    ++n;
  }
  return n;
}

// Rows of pdfimages -list after its two header lines.
std::vector<std::string> imageRows(const PdfFile& pdf) {
  const auto result = RunCommand("pdfimages -list '" + pdf.path() + "'");
  EXPECT_EQ(result.status, 0) << result.output;
  std::vector<std::string> rows;
  std::istringstream in(result.output);
  std::string row;
  // Runs of spaces collapse to one, so rows compare as text and split on single spaces. A leading
  // run becomes a single leading space, which the " 1 " prefix check further down relies on.
  for (int skip = 0; std::getline(in, row);) {
    if (skip++ >= 2) rows.push_back(std::regex_replace(row, std::regex(" +"), " "));
  }
  return rows;
}

// What zbarimg decodes in an image; its complaints about a missing D-Bus
// go to the bin.
std::string zbar(const std::string& image) {
  // With -q and --raw the output is only the decoded payload followed by a newline, or nothing
  // when no code is found. The pipe through cat makes the shell report cat's exit status.
  return RunCommand("zbarimg -q --raw '" + image + "' 2>/dev/null | cat")
      .output;
}

std::string decodeQr(const PdfFile& pdf) {
  // -singlefile keeps pdftoppm from appending a page number, so the image is exactly out + ".png".
  // Only page 1 is rasterised, at 150 dpi, into a file beside the PDF.
  const std::string out = pdf.path() + "-page";
  RunCommand("pdftoppm -r 150 -f 1 -l 1 -singlefile -png '" + pdf.path() +
             "' '" + out + "'");
  return zbar(out + ".png");
}

// A 56-underscore blank, spelled the way the expected notary and signature texts contain it.
const std::string kUnderscores(56, '_');

// --- fechaPalabra -----------------------------------------------------------

TEST(FechaPalabraTest, WritesTheMonthInWords) {
  struct Case {
    const char* input;
    const char* want;
  };
  // Accepted shapes are dd/mm/yyyy, yyyy-mm-dd and ddmmyyyy; surrounding blanks and a trailing
  // time are ignored, and the day loses its leading zero. An impossible date such as 31 February,
  // or month 13, comes back as dd/mm/yyyy. Single-digit forms and words come back trimmed but
  // otherwise unchanged.
  const Case cases[] = {
      {"05/03/2024", "5 DE MARZO DE 2024"},
      {"2024-03-05", "5 DE MARZO DE 2024"},
      {"05032024", "5 DE MARZO DE 2024"},
      {" 2024-12-31 23:59:59 ", "31 DE DICIEMBRE DE 2024"},
      {"01-01-2025", "1 DE ENERO DE 2025"},
      {"29022024", "29 DE FEBRERO DE 2024"},
      {"31022024", "31/02/2024"},  // read as digits, not a real date
      {"00132024", "00/13/2024"},
      {"5/3/2024", "5/3/2024"},
      {"mañana", "mañana"},
      {"  mañana ", "mañana"},
      {"", ""},
      {"   ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(fechaPalabra(c.input), c.want);
  }
}

// --- line breaking ----------------------------------------------------------

TEST(JustifyLinesTest, BreaksAtSpacesAndStretchesAllButTheLastLine) {
  // One unit per byte keeps the expected spacing easy to follow.
  const MeasureText measure = [](std::string_view s) {
    return static_cast<double>(s.size());
  };
  struct Case {
    const char* name;
    const char* text;
    double width;
    std::vector<FlowLine> want;
  };
  // wordSpace is the slack divided by the number of space characters, and the last line gets 0. In
  // "justified", "aa bb" measures 5 against a width of 7, so its one space gets 2 more. In "two
  // spaces", "aa b  c" measures 7 against 8 over three spaces, giving 1/3. A word wider than the
  // width is cut where it overflows, and each two-byte ñ stays whole.
  const Case cases[] = {
      {"fits", "ab cd", 10, {{"ab cd", 0}}},
      {"empty", "", 10, {{"", 0}}},
      {"justified", "aa bb cc dd", 7, {{"aa bb", 2}, {"cc dd", 0}}},
      {"two spaces", "aa b  c dddd", 8, {{"aa b  c", 1.0 / 3}, {"dddd", 0}}},
      {"one word per line", "aaaa bbbb", 6, {{"aaaa", 0}, {"bbbb", 0}}},
      {"long word cut where it overflows", "ab cdefghijk lm", 5,
       {{"ab", 0}, {"cdefg", 0}, {"hijk", 0}, {"lm", 0}}},
      {"cut rest shares a line", "abcdefg h", 5, {{"abcde", 0}, {"fg h", 0}}},
      {"trailing space kept", "En SANTIAGO a ", 20, {{"En SANTIAGO a ", 0}}},
      {"multi-byte character not split", "ñññ", 2 * 2 + 1,
       {{"ññ", 0}, {"ñ", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(justifyLines(c.text, c.width, measure), c.want);
  }
}

// --- images -----------------------------------------------------------------

struct PngInfo {
  unsigned width = 0, height = 0;
  png_uint_32 format = 0;
  bool operator==(const PngInfo&) const = default;
};

// Reads only the header, through libpng's simplified API, which is enough for the size and pixel
// format. The image struct is freed once those are copied.
PngInfo pngInfo(std::string_view png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  PngInfo info{image.width, image.height, image.format};
  png_image_free(&image);
  return info;
}

TEST(LogoTest, IsAnOpaqueRgbImageOf200By60Pixels) {
  // PNG_FORMAT_RGB has no alpha channel, so the logo carries no transparency.
  EXPECT_EQ(pngInfo(logoPng()), (PngInfo{200, 60, PNG_FORMAT_RGB}));
}

TEST(QrCodeTest, EncodesAGreyImageThatDecodesToTheText) {
  // 128 is the side in pixels, as the checked width and height confirm, at error-correction level
  // M.
  auto png = qrCodePNG("778899", 128, QrLevel::kM);
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(pngInfo(*png), (PngInfo{128, 128, PNG_FORMAT_GRAY}));
  testing::TempDir dir;
  testing::WriteFile(dir / "qr.png", *png);
  EXPECT_EQ(zbar(dir / "qr.png"), "778899\n");
}

TEST(QrCodeTest, FailsOnTextsItCannotEncode) {
  // Empty text and a 3000-digit text are both refused with no value.
  EXPECT_FALSE(qrCodePNG("", 128, QrLevel::kM).has_value());
  EXPECT_FALSE(qrCodePNG(std::string(3000, '7'), 128, QrLevel::kM).has_value());
}

// --- the document's texts ---------------------------------------------------

constexpr char kGuarantors[] = R"({"fechaSis": "05/03/2024", "avalDireccion": [
  {"aval": {"nombrecliente": "Ana Vera", "rutAval": 11111111,
            "cliDigitoVerificador": "1"},
   "direccion": {"calleNumero": "Calle 1", "departamento": "D 2"}},
  "no es un aval",
  {"aval": 5, "direccion": {"calleNumero": "Pasaje 9"}}]})";

TEST(PagareTextTest, PrintsTheTextFlowForItsData) {
  struct Expect {
    std::string text;
    int count;  // 0: must not appear
  };
  struct Case {
    const char* name;
    const char* data;
    std::vector<Expect> want;
  };
  // The notary block expected after each guarantor, carrying the date in words taken from
  // fechaSis.
  const std::string notary = "NOTARIO: En SANTIAGO a 5 DE MARZO DE 2024 "
                             "Autorizo la firma de don (ña): " + kUnderscores +
                             " Cédula Nacional de Identidad N°: " +
                             kUnderscores + " ____________________________ "
                             "Notario";
  // Counts are taken in the joined text, so phrases may run across lines. A count of 0 demands
  // absence, and a count of 1 catches a block printed twice.
  const Case cases[] = {
      {"empty data", "{}",
       {{"Pagaré N° PAGARÉ EN CUOTAS N° Banco Avelcor Debo", 1},
        {"la suma de 0 (cero, moneda corriente) cantidad", 1},
        {"conformidad. El interés se calculará", 1},
        {"comuna de de esta ciudad", 1},
        {"tribunales. En SANTIAGO a Nombre o Razón Social: Domicilio: , , "
         "Firma(s): " + kUnderscores + " NOTARIO: En SANTIAGO a Autorizo",
         1},
        {"Notario El impuesto de Timbres y Estampillas ha sido pagado por "
         "ingreso de dinero en Tesorería según D.L. 3.475 artículo 15 N° 2.",
         1},
        {"devengará", 0}, {"cuotas mensuales", 0}, {"RUT", 0},
        {"Representante", 0}, {"AVAL", 0}}},
      {"groups that are not maps",
       R"({"detallePlan": [1], "cliente": "x", "direccionCliente": 3,
           "representante": "y", "avalDireccion": {"aval": {}}})",
       {{"la suma de 0 (cero, moneda corriente)", 1},
        {"Nombre o Razón Social: Domicilio: , , Firma(s):", 1},
        {"devengará", 0}, {"Representante", 0}, {"AVAL", 0}}},
      {"plan without nuevoSaldo", R"({"detallePlan": {}})",
       {{"la suma de (, moneda corriente) cantidad", 1},
        {"devengará", 0}, {"cuotas mensuales", 0}}},
      {"plan with rate and instalments",
       R"({"detallePlan": {"nuevoSaldo": 1500000, "tasaInteres": 1.5,
           "numerocuotas": 12, "valorcuota": 125000}})",
       {{"la suma de 1.500.000 (un millón de quinientos mil, moneda "
         "corriente)", 1},
        {"conformidad. El capital adeudado devengará a partir de esta fecha "
         "una tasa de interés del 1.5% mensual vencido durante todo el plazo "
         "pactado. El capital adeudado y sus respectivos intereses se pagará "
         "en 12 cuotas mensuales iguales y sucesivas de 125.000 cada una. El "
         "interés", 1}}},
      {"date dd/mm/yyyy", R"({"fechaSis": "05/03/2024"})",
       {{"En SANTIAGO a 5 DE MARZO DE 2024 Nombre", 1},
        {"NOTARIO: En SANTIAGO a 5 DE MARZO DE 2024 Autorizo", 1}}},
      {"date yyyy-mm-dd", R"({"fechaSis": "2024-03-05"})",
       {{"En SANTIAGO a 5 DE MARZO DE 2024", 2}}},
      {"date ddmmyyyy in fecha_sis", R"({"fecha_sis": "05032024"})",
       {{"En SANTIAGO a 5 DE MARZO DE 2024", 2}}},
      {"date in words as given", R"({"fechaSis": "mañana"})",
       {{"En SANTIAGO a mañana", 2}}},
      {"numero_operacion fallback",
       R"({"numeroOperacion": "  ", "numero_operacion": 778899})",
       {{"Pagaré N° 778899 PAGARÉ EN CUOTAS N° 778899 Banco Avelcor", 1}}},
      {"signer",
       R"({"cliente": {"nombres": "María", "apellidoMaterno": "Peña",
           "rutx": "12345678", "dvx": "k"},
           "direccionCliente": {"calleNumero": "Los Olmos 55",
           "departamento": "Depto 4", "descripcionComuna": "ÑUÑOA"}})",
       {{"comuna de ÑUÑOA de esta ciudad", 1},
        {"Nombre o Razón Social: María Peña Domicilio: Los Olmos 55, , "
         "Depto 4 RUT: 12.345.678-K Firma(s):", 1}}},
      {"signer RUT without check digit",
       R"({"cliente": {"rutx": "12345678"}})", {{"RUT", 0}}},
      {"representative with a name only",
       R"({"representante": {"nombre": "Juan"}})",
       {{"Domicilio: , , Representante Legal: Juan RUT Representante Legal: "
         "Firma(s):", 1}}},
      {"representative",
       R"({"representante": {"nombre": "Juan", "apellidoPaterno": "Pérez",
           "rut": 7654321, "dv": "k"}})",
       {{"Representante Legal: Juan Pérez RUT Representante Legal: "
         "7.654.321-K Firma(s):", 1}}},
      {"two guarantor maps and a string", kGuarantors,
       {{"AVAL", 2},
        {"Notario AVAL Nombre o Razón Social: Ana Vera Domicilio: Calle 1, , "
         "D 2 RUT: 11.111.111-1 " + notary + " AVAL Nombre o Razón Social: "
         "Domicilio: Pasaje 9, , RUT: " + notary + " El impuesto", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PdfFile pdf(render(c.data));
    const std::string all = joined(readLines(pdf));
    for (const Expect& e : c.want) {
      EXPECT_EQ(occurrences(all, e.text), e.count) << e.text << "\nin: " << all;
    }
  }
}

// --- the document's layout --------------------------------------------------

constexpr char kRealistic[] = R"({
  "numeroOperacion": "778899001", "fechaSis": "05/03/2024",
  "detallePlan": {"nuevoSaldo": 1500000, "valorcuota": 125000,
                  "numerocuotas": 12, "tasaInteres": 1.5},
  "cliente": {"nombres": "María José", "apellidoPaterno": "Núñez",
              "apellidoMaterno": "Peña", "rutx": "12345678", "dvx": "k"},
  "direccionCliente": {"calleNumero": "Av. Providencia 1234",
                       "villaPoblacion": "Villa Los Aromos",
                       "departamento": "Depto 56",
                       "descripcionComuna": "PROVIDENCIA"}})";

TEST(PagareLayoutTest, PlacesHeadingAndJustifiedParagraphs) {
  const PdfFile pdf(render(kRealistic));
  const std::vector<Line> lines = readLines(pdf);
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[0].text, "Pagaré N° 778899001");
  EXPECT_NEAR(lines[0].xMax, kRightEdge, 0.01);
  // The second line is centred on 306, half of the 612 pt page width.
  EXPECT_NEAR((lines[1].xMin + lines[1].xMax) / 2, 306, 0.01);  // centred
  EXPECT_NEAR(lines[2].xMin, kLeftEdge, 0.01);
  // Paragraph 5: three lines of 14 pt from y 204 (the top of the first
  // line; the baseline sits 10 pt lower).
  const double firstTop = lines[4].yMin + kTimesAscent * 10 - 10;
  EXPECT_NEAR(firstTop, 204, 0.01);
  // Consecutive lines of a paragraph sit 14 pt apart.
  EXPECT_NEAR(lines[5].yMin - lines[4].yMin, 14, 0.01);
  for (int i : {4, 5}) {
    SCOPED_TRACE(lines[i].text);
    EXPECT_NEAR(lines[i].xMin, kLeftEdge, 0.01);
    EXPECT_NEAR(lines[i].xMax, kRightEdge, 0.01);
  }
  // The last line is left-aligned with plain spaces (2.5 pt in Times 10).
  EXPECT_NEAR(lines[6].xMin, kLeftEdge, 0.01);
  // Ending more than 50 pt short of the right edge shows the last line was not stretched.
  EXPECT_LT(lines[6].xMax, kRightEdge - 50);
  for (double gap : lines[6].gaps) EXPECT_NEAR(gap, 2.5, 0.01);
  EXPECT_EQ(lines[7].text.rfind("El capital adeudado devengará", 0), 0u);
  EXPECT_NEAR(lines[7].yMin - lines[6].yMin, 14 + 4, 0.01);
}

// Six guarantors push the text past the end of the first page.
TEST(PagareLayoutTest, FlowsOntoNewPagesWithoutImages) {
  std::string data = R"({"numeroOperacion": "778899", "avalDireccion": [)";
  for (int i = 0; i < 6; ++i) {
    // Builds entries named "Aval 0" to "Aval 5", with a comma before every entry but the first.
    data += std::string(i ? "," : "") + R"({"aval": {"nombrecliente": "Aval )" +
            std::to_string(i) + R"("}, "direccion": {}})";
  }
  const PdfFile pdf(render(data + "]}"));
  const std::vector<Line> lines = readLines(pdf);
  int pages = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].page == lines[i - 1].page) {
      // Within a page, no line may start below 756, the 792 pt Letter height less the 36 pt
      // margin.
      EXPECT_LE(lines[i].yMin, 792 - 36) << lines[i].text;
      continue;
    }
    ++pages;
    SCOPED_TRACE(lines[i].text);
    // Any first line of a new page starts at the top margin, whatever its
    // height: lines of 14 pt from 36 put the baseline at 46.
    EXPECT_NEAR(lines[i].yMin + kTimesAscent * 10, 46, 0.01);
  }
  EXPECT_EQ(pages, 2);  // three pages in all
  EXPECT_EQ(occurrences(joined(lines), "AVAL"), 6);
  const auto images = imageRows(pdf);
  // Logo and QR appear once each and only on page 1: every collapsed row starts with " 1 ".
  ASSERT_EQ(images.size(), 2u);
  for (const std::string& row : images) EXPECT_EQ(row.rfind(" 1 ", 0), 0u) << row;
}

// --- images in the document ---------------------------------------------------

TEST(PagareImagesTest, LogoAndQrCodeWithoutTransparency) {
  struct Case {
    const char* name;
    std::string data;
    std::string logo;
    std::vector<std::string> images;  // width height color of each image
    std::string qr;                   // decoded from the page
  };
  const std::string logo(logoPng());
  // The QR holds the trimmed operation number. Logo bytes that are not a PNG drop only the logo,
  // and a number too long to encode drops only the QR. An empty logo with no number gives no
  // images, while rendering still succeeds in every case.
  const Case cases[] = {
      {"number", R"({"numeroOperacion": " 778899001 "})", logo,
       {"200 60 rgb", "128 128 gray"}, "778899001\n"},
      {"numero_operacion fallback", R"({"numero_operacion": "778899"})", logo,
       {"200 60 rgb", "128 128 gray"}, "778899\n"},
      {"no number", "{}", logo, {"200 60 rgb"}, ""},
      {"number too long to encode",
       R"({"numeroOperacion": ")" + std::string(3000, '7') + R"("})", logo,
       {"200 60 rgb"}, ""},
      {"unreadable logo", R"({"numeroOperacion": "1"})", "not a png",
       {"128 128 gray"}, "1\n"},
      {"missing logo", "{}", "", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = renderPagareWithLogo(json(c.data), paper("Letter"), c.logo);
    // The message is streamed only when the assertion fails, so error() is never reached on a
    // value.
    ASSERT_TRUE(bytes.has_value()) << bytes.error().message();
    const PdfFile pdf(*bytes);
    std::vector<std::string> images;
    for (const std::string& row : imageRows(pdf)) {
      // page num type width height color ...: no "smask" type anywhere.
      std::istringstream fields(row);
      std::string page, num, type, width, height, color;
      fields >> page >> num >> type >> width >> height >> color;
      EXPECT_EQ(type, "image") << row;
      images.push_back(width + " " + height + " " + color);
    }
    EXPECT_EQ(images, c.images);
    EXPECT_EQ(decodeQr(pdf), c.qr);
    EXPECT_EQ(pdf.Check().status, 0) << pdf.Check().output;
  }
}

TEST(PagareImagesTest, ImagesSitAtTheTopCorners) {
  const PdfFile pdf(render(kRealistic));
  struct Probe {
    const char* name;
    int x, y;
    std::string rgb;
  };
  // The logo's navy disc (left), a QR finder pattern's dark corner and the
  // white quiet zone before it (right), white paper between them.
  const Probe probes[] = {
      {"logo", 36 + 24, 36 + 21, "27,58,107"},
      {"paper", 300, 60, "255,255,255"},
      {"qr quiet zone", 612 - 116 + 1, 37, "255,255,255"},
      {"qr finder", 612 - 116 + 12, 36 + 12, "0,0,0"},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.name);
    // Each probe compares PixelAt's text for that point with an r,g,b triple.
    EXPECT_EQ(pdf.PixelAt(p.x, p.y), p.rgb);
  }
}

// --- paper ------------------------------------------------------------------

TEST(PagarePaperTest, UsesTheConfiguredPaper) {
  struct Case {
    const char* paper;
    std::string size;  // as pdfinfo reports it; empty: render fails
    std::string error;
  };
  // Paper names match regardless of case, and an empty name gives a 595.28 by 841.89 pt page. An
  // unknown name fails, and its message shows the name in lower case.
  const Case cases[] = {
      {"legal", "612 x 1008 pts", ""},
      {"LETTER", "612 x 792 pts", ""},
      {"", "595.28 x 841.89 pts", ""},
      {"Oficio", "", "unknown page size oficio"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    auto bytes = RenderPagarePDF(json(kRealistic), paper(c.paper));
    if (c.size.empty()) {
      ASSERT_FALSE(bytes.has_value());
      EXPECT_EQ(bytes.error().message(), c.error);
      continue;
    }
    ASSERT_TRUE(bytes.has_value()) << bytes.error().message();
    const PdfFile pdf(*bytes);
    EXPECT_NE(pdf.Info().output.find("Page size:       " + c.size),
              std::string::npos) << pdf.Info().output;
    const std::vector<Line> lines = readLines(pdf);
    // stod reads the leading number and stops at the space, e.g. 612 from "612 x 1008 pts".
    const double width = std::stod(c.size);
    // The right text edge follows the paper width, e.g. 595.28 − 36 − kCellMargin for the page
    // given by the empty name.
    EXPECT_NEAR(lines[0].xMax, width - 36 - kCellMargin, 0.01);
    EXPECT_NEAR(lines[4].xMax, width - 36 - kCellMargin, 0.01);
  }
}

// --- registry ---------------------------------------------------------------

TEST(PagareRegistryTest, EveryNameRendersTheNote) {
  const JobData data = json(kRealistic);
  const auto want = RenderPagarePDF(data, paper("Letter"));
  ASSERT_TRUE(want.has_value());
  // Every spelling, whatever its accent, case, underscore or hyphen, must give byte-for-byte the
  // same PDF as the direct call.
  for (const char* name : {"pagare", "pagaré", "PAGARÉ", "pagare_cuotas",
                           "pagare-en-cuotas", "Pagare_En_Cuotas"}) {
    SCOPED_TRACE(name);
    auto got = RenderPDF(name, data, paper("Letter"));
    ASSERT_TRUE(got.has_value()) << got.error().message();
    EXPECT_EQ(*got, *want);
  }
  // Appending these two bytes to the plain name matches no template.
  auto decomposed = RenderPDF("pagare\xCC\x81", data, paper("Letter"));
  ASSERT_FALSE(decomposed.has_value());
  EXPECT_EQ(decomposed.error().message(), "unknown template");
}

}  // namespace
}  // namespace cvencida
}  // namespace ferrolo::templates
