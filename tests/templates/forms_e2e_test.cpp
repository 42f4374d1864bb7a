// The stationery forms as users meet them: rendered through the template
// registry by each of their names, and printed by the running service to
// the "as_pdf" pseudo-printer, the saved PDF read back with pdftotext
// -bbox. Every text must land on its grid cell of the Letter page, accents
// included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "support/pdf_tools.h"
#include "support/service.h"
#include "support/temp_dir.h"
#include "templates/common/job_data.h"
#include "templates/form_cases.h"
#include "templates/pdf.h"

namespace ferrolo::templates {
namespace {

using testing::kCourierMetrics;
using testing::PdfFile;
using testing::TextRun;

// A text the form must show at a grid cell, in points of size.
struct Placed {
  // The UTF-8 text; wordsAt positions its words by decoded characters, not by bytes.
  std::string text;
  // Grid column and row of the first character on the 130 x 220 Letter grid.
  std::int64_t column;
  std::int64_t row;
  // Font size in points, which is also the size each reported word must have.
  double size;
};

// Rounds to hundredths so that the expected coordinates compare within near's 0.02 tolerance.
double round2(double v) { return std::round(v * 100) / 100; }

// The words pdftotext reports for a text drawn at a cell of the default
// 130 x 220 Letter grid: each word starts one Courier advance (0.6 of the
// size) per character further right, on the baseline 0.8 of a cell down.
std::vector<TextRun> wordsAt(const Placed& p) {
  // 612 points of Letter width spread over 130 columns, so column 2 starts at 9.4154 points.
  const double x = p.column * 612.0 / 130;
  // 792 points of Letter height over 220 rows give 3.6 points per row, and 2.88 is 0.8 of that;
  // row 8 gives 8 * 3.6 + 2.88 = 31.68.
  const double baseline = round2(p.row * 3.6 + 2.88);
  std::vector<TextRun> runs;
  // chars counts decoded runes, spaces included, so an accented letter advances one Courier width
  // and repeated spaces still push later words right.
  std::size_t chars = 0;
  std::size_t start = 0;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) {
      runs.push_back(
          {word, round2(x + start * 0.6 * p.size), baseline, p.size});
    }
    word.clear();
  };
  // Worked example: Serie: A-001 at column 2 with size 7 yields Serie: at 9.42, and A-001, which
  // starts at character 7, at 9.4154 + 7 * 0.6 * 7 = 38.82.
  for (std::size_t i = 0; i < p.text.size();) {
    const text::Rune r = text::DecodeRune(p.text, i);
    if (r.value == ' ') {
      flush();
    } else {
      if (word.empty()) start = chars;
      word.append(p.text, i, r.size);
    }
    i += r.size;
    ++chars;
  }
  // Flushes the last word, which no trailing space ends.
  flush();
  return runs;
}

// Texts must match exactly, while x, baseline and size may each differ by up to 0.02 points, which
// absorbs rounding on either side.
bool near(const TextRun& a, const TextRun& b) {
  return a.text == b.text && std::abs(a.x - b.x) <= 0.02 &&
         std::abs(a.baseline - b.baseline) <= 0.02 &&
         std::abs(a.size - b.size) <= 0.02;
}

void expectPlaced(const PdfFile& pdf, const std::vector<Placed>& texts) {
  // Runs are measured with Courier metrics; extra runs and their order are ignored, so each
  // expected word only has to appear somewhere.
  const std::vector<TextRun> runs = pdf.Runs(kCourierMetrics);
  for (const Placed& p : texts) {
    SCOPED_TRACE(p.text);
    for (const TextRun& want : wordsAt(p)) {
      bool found = false;
      // Scanning goes on after a match; a word counts as missing only when no run is near it.
      for (const TextRun& got : runs) found = found || near(got, want);
      EXPECT_TRUE(found) << "missing " << want;
    }
  }
}

// A print job as a user sends it, together with a subset of the texts its form draws.
struct FormJob {
  const char* name;  // the template name the job gives
  std::string data;  // the job's "data" object
  std::vector<Placed> texts;
};

// One job per form, each using a different accepted name and spelling. The same table drives both
// the registry test and the service test, so the expected texts must hold on both paths. Amounts
// use the job's symbol and decimales, so 1500 with 2 decimals prints as 1.500,00.
const FormJob kJobs[] = {
    {"Abono",
     R"({"nombreCliente": "María Pérez Soto", "cedulaCliente": "12.345.678-9",
         "simboloMoneda": "$", "decimales": 0,
         "operacion": {"opeOperacion": 1234567,
                       "opeMontoTotalDeudaOperacion": 2500000},
         "totalDetallePagar": {"aboCapital": 100000, "aboComision": 300}})",
     {{"Abono a operación en cartera", 2, 2, 9},
      {"Datos del cliente", 2, 8, 8},
      {"Cédula de identidad", 2, 14, 7},
      {"María Pérez Soto", 28, 11, 7},
      {"N° de operación", 2, 23, 7},
      {"1234567", 28, 23, 7},
      {"$ 2.500.000", 28, 26, 7},
      {"Comisión", 70, 29, 7},
      {"$ 300", 105, 29, 7},
      {"Total a pagar", 70, 38, 7},
      {"$ 100.300", 105, 38, 7}}},
    {"liquidacion_operacion_en_cartera",
     R"({"nombreCliente": "Juan Núñez", "simboloMoneda": "$",
         "operaciones": [{"opeOperacion": 1234567,
                          "opeMontoTotalDeudaOperacion": 1500000},
                         {"opeOperacion": "OP-2",
                          "opeMontoTotalDeudaOperacion": 250000}],
         "totalDetallePagar": {"liqCapital": 1000000, "liqGarantia": 5000}})",
     {{"Liquidación de operaciones en cartera", 2, 2, 9},
      {"Juan Núñez", 28, 11, 7},
      {"N° de operación", 2, 23, 7},
      {"Monto deuda ($)", 40, 23, 7},
      {"1234567", 2, 26, 7},
      {"$ 1.500.000", 40, 26, 7},
      {"OP-2", 2, 29, 7},
      {"Datos de la liquidación", 2, 35, 8},
      {"Firma cliente", 20, 59, 7},
      {"Garantía", 70, 35, 7},
      {"$ 1.000.000", 105, 41, 7}}},
    {"CUPON_PLAN_PAGO",
     R"({"nombreCliente": "Pedro Muñoz", "simboloMoneda": "US$",
         "decimales": 2, "nOperacion": "4455667",
         "planPago": {"fechaCreacion": "2024-03-05", "totalAbono": 1500,
                      "nuevoSaldo": 2500}})",
     {{"Cupón de plan de pago", 2, 2, 9},
      {"Cédula de identidad", 2, 14, 7},
      {"Fecha creación", 2, 29, 7},
      {"05/03/2024", 30, 29, 7},
      {"Número operación", 2, 35, 7},
      {"Operación - 4455667", 70, 8, 7},
      {"US$ 2.500,00", 104, 20, 7},
      {"Total Abono (US$) 1.500,00", 70, 41, 7},
      {"Firma cliente", 88, 65, 7}}},
    {"boleta-garantia",
     R"({"folio": "0012345", "numeroDeOperacion": 1234567,
         "ciudad": "Santiago", "razonSocialTomador": "Constructora Andes SpA",
         "razonSocialBeneficiario": "Municipalidad de Ñuñoa",
         "observacion": "Garantía de fiel cumplimiento", "simboloMoneda": "$",
         "tipoEntrega": 1, "fechaEmision": "2024-03-05",
         "fechaVencimiento": "05/09/2024", "monto": 1500,
         "rutBeneficiario": 69070400, "dvBeneficiario": "5"})",
     {{"0012345", 104, 3, 10},
      {"COMPROBANTE DE EMISION", 54, 15, 10},
      {"Numero de operación: 1234567", 10, 27, 8},
      {"Fecha de emisión: Santiago, 5 de MARZO de 2024", 10, 33, 8},
      {"Monto: $ 1.500 (mil quinientos PESOS CHILENOS)", 10, 52, 8},
      {"Referencia: Garantía de fiel cumplimiento", 10, 58, 8},
      {"COMPROBANTE DE EMISION", 54, 87, 10},
      {"PAGADERA A LA VISTA", 63, 154, 10},
      {"69.070.400-5", 33, 171, 7},
      {"5 de SEPTIEMBRE de 2024", 51, 204, 7},
      {"Garantía de fiel cumplimiento", 45, 179, 7}}},
    {"generic",
     R"({"documentType": "VALE VISTA",
         "printData": {"serie": "A-001", "fechaEmision": "2024-03-05",
                       "razonSocial": "Comercial del Sur Ltda.",
                       "simboloMoneda": "$", "monto": 2000,
                       "razonSocialTomador": "Inversiones Bío Bío S.A."}})",
     {{"VALE VISTA", 0, 2, 9},
      {"Serie: A-001", 2, 8, 7},
      {"$ 2.000", 92, 8, 7},
      {"Fecha 05/03/2024", 44, 12, 7},
      {"El Banco Avelcor pagará a:", 2, 16, 7},
      {"$ 2.000 (dos mil PESOS CHILENOS)", 44, 20, 7},
      {"Inversiones Bío Bío S.A.", 44, 24, 7},
      {"-", 92, 24, 7}}},
    {"solicitud_pago_excedentes",
     R"({"footerText": "Documento válido sin enmiendas",
         "printData": {
           "folioInfo": [{"folio": 1234567, "descripcionUsuario": "EJEC01"}],
           "userInfo": {"rutx": "12345678", "dvx": "k", "nombres": "María"},
           "destinoPago": 1, "bancoDescripcion": "Banco Estado",
           "simboloMoneda": "$", "montoTotal": 150000,
           "pagos": [{"fechaIngreso": "2024-03-05", "operacion": "OP-1",
                      "monto": 150000, "motivo": "Devolución"}]}})",
     {{"Solicitud de pago de excedentes", 2, 2, 9},
      {"N° folio: 1234567", 2, 11, 7},
      {"Rut cliente: 12.345.678-K", 2, 23, 7},
      {"Destino de pago: Transferencia electrónica", 2, 35, 7},
      {"Excedente por pagar", 2, 50, 8},
      {"Operación", 16, 53, 7},
      {"05/03/2024", 2, 56, 7},
      {"$ 150.000", 52, 56, 7},
      {"Devolución", 98, 56, 7},
      {"Total a pagar: $ 150.000", 40, 62, 7},
      {"Documento válido sin enmiendas", 2, 83, 7}}},
};

// Renders with the default Letter config; gtest streams the message only when the check fails, so
// pdf.error() is reached only then, and a failed render hands PdfFile an empty string.
std::string renderedPdf(std::string_view name, const common::JobData& data) {
  Result<std::string> pdf = RenderPDF(name, data, testing::Letter());
  EXPECT_TRUE(pdf.has_value()) << name << ": " << pdf.error().message();
  return pdf.value_or("");
}

// Goes straight through RenderPDF by template name, without the service.
TEST(FormsE2ETest, RegistryRendersOnTheGrid) {
  for (const FormJob& job : kJobs) {
    SCOPED_TRACE(job.name);
    expectPlaced(PdfFile(renderedPdf(job.name, testing::Json(job.data))),
                 job.texts);
  }
}

// Every name of a form renders that form: the same words in the same places
// as its first name, which shows the form's own heading.
TEST(FormsE2ETest, EveryNameRendersItsForm) {
  // All the names of one form, plus a text that only that form draws.
  struct Names {
    std::vector<std::string> names;
    Placed heading;
  };
  // The names differ in case, separators and length, so the registry must map every spelling to
  // the same form.
  const Names forms[] = {
      {{"abono", "abonooperacioncartera", "abono-operacion-cartera",
        "abono_operacion_cartera", "abono_operacion_en_cartera", "ABONO"},
       {"Abono a operación en cartera", 2, 2, 9}},
      {{"liquidacion", "liquidacionoperacioncartera",
        "liquidacion-operacion-cartera", "liquidacion_operacion_cartera",
        "liquidacion_operacion_en_cartera", "Liquidacion"},
       {"Liquidación de operaciones en cartera", 2, 2, 9}},
      {{"cupon", "cuponplanpago", "cupon-plan-pago", "cupon_plan_pago"},
       {"Cupón de plan de pago", 2, 2, 9}},
      {{"boletagarantia", "boleta-garantia", "boleta_garantia",
        "BoletaGarantia"},
       {"COMPROBANTE DE EMISION", 54, 15, 10}},
      {{"generic", "genericprint", "generic-print", "generic_print"},
       {"El Banco Avelcor pagará a:", 2, 16, 7}},
      {{"excedentes", "solicitudpago", "solicitud-pago", "solicitud_pago",
        "solicitud_pago_excedentes"},
       {"Solicitud de pago de excedentes", 2, 2, 9}},
  };
  // Empty data keeps every name's output comparable, since each page then holds only what the form
  // draws without data.
  const common::JobData empty = common::JobData::object();
  for (const Names& form : forms) {
    SCOPED_TRACE(form.names.front());
    // The first name sets the reference runs, once its heading has been found on its grid cell.
    const PdfFile first(renderedPdf(form.names.front(), empty));
    expectPlaced(first, {form.heading});
    const std::vector<TextRun> want = first.Runs(kCourierMetrics);
    for (const std::string& name : form.names) {
      SCOPED_TRACE(name);
      // Whole run lists must be equal in text, position and order, and this includes the first
      // name itself.
      EXPECT_EQ(PdfFile(renderedPdf(name, empty)).Runs(kCourierMetrics), want);
    }
  }
}

// POST /print with each job on the running service, printer "as_pdf": the
// PDF saved in the output folder carries the form's texts in their cells.
TEST(FormsE2ETest, PrintedThroughTheService) {
  // The temporary folder serves as the service's working directory, where printer_config.json is
  // written, and as the PDF output folder.
  testing::TempDir dir;
  testing::WriteFile(dir.path() / "printer_config.json",
                     R"({"printer_name": "as_pdf"})");
  // ONDREL_PDF_OUTPUT_DIR sends saved PDFs to the temporary folder; ONDREL_PRINTER_NAME is given
  // std::nullopt rather than a name, which leaves as_pdf from printer_config.json as the only
  // printer named in this setup.
  testing::Service service(testing::ServiceOptions{
      .env = {{"ONDREL_PDF_OUTPUT_DIR", dir.path().string()},
              {"ONDREL_PRINTER_NAME", std::nullopt}},
      .workdir = dir.path().string()});
  for (const FormJob& job : kJobs) {
    SCOPED_TRACE(job.name);
    // The body splices job.data in as raw JSON for the data field, the same text the registry test
    // decodes.
    const testing::HttpReply reply =
        service.Call("POST", "/print",
                     std::string(R"({"template": ")") + job.name +
                         R"(", "data": )" + job.data + "}");
    // An ASSERT returns from the whole test, so one failed job stops all the remaining ones.
    ASSERT_EQ(reply.status, 200) << reply.body;
    const common::JobData answer = testing::Json(reply.body);
    // The reply is JSON that names the outcome, saved, and the path of the file.
    ASSERT_EQ(answer.value("status", ""), "saved") << reply.body;
    const std::filesystem::path saved = answer.value("path", "");
    // The file must sit directly in the output folder, not in a subfolder.
    EXPECT_EQ(saved.parent_path(), dir.path());
    // Reads the saved PDF back and checks the same placed texts as the registry test.
    expectPlaced(PdfFile(testing::ReadFile(saved)), job.texts);
  }
}

}  // namespace
}  // namespace ferrolo::templates
