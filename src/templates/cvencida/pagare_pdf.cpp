/*
 * Renders the promissory note as a flowing PDF. readPagare first collects every printed text from
 * the job data into a Pagare value. renderPagareWithLogo then opens one page, draws the logo and
 * the QR code at fixed positions, and hands the body to a FlowWriter that starts below both
 * images. The body writers share the FlowWriter's font state: heading and terms set fonts that
 * later paragraphs inherit, and each guarantor block restores the body font after its bold title.
 * Lookups treat missing or non-map values as empty maps or empty texts, so malformed data yields
 * blank fields rather than failures.
 */
#include "templates/cvencida/pagare_pdf.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/text.h"
#include "templates/common/boleta_utils.h"
#include "templates/cvencida/logo_png.h"
#include "templates/flow_writer.h"
#include "templates/pdf_writer.h"
#include "templates/qr_png.h"

namespace ferrolo::templates::cvencida {
namespace {

using common::JobData;

constexpr double kMargin = 36;        // left, top, right and bottom
// Only the width is passed to drawPng. For the 200 x 60 logo that gives 140 * 60 / 200 = 42 pt of
// height.
constexpr double kLogoWidth = 140;    // 200 x 60 px logo -> 140 x 42 pt
constexpr double kQrSize = 80;        // points, square
// The 128-pixel code is scaled down into the 80 pt square.
constexpr int kQrPixels = 128;
// The QR code ends at 36 + 80 = 116 and the logo at 36 + 42 = 78, so the body starts 10 pt below
// the taller image.
constexpr double kBodyTop = 126;      // below both images
constexpr double kLineHeight = 14;
constexpr double kParagraphGap = 4;
constexpr double kBodySize = 10;

// Fifty-six underscores: the space left for a handwritten entry.
constexpr std::string_view kBlank =
    "________________________________________________________";

// A function-local static, built once, so group can return a reference that stays valid when the
// key holds no map.
const JobData& emptyMap() {
  static const JobData empty = JobData::object();
  return empty;
}

// The map under `key` in `object`; anything else counts as an empty map.
const JobData& group(const JobData& object, std::string_view key) {
  const JobData& value = common::lookupPath(object, key);
  return value.is_object() ? value : emptyMap();
}

const JobData& member(const JobData& map, std::string_view key) {
  return common::lookupPath(map, key);
}

std::string textOf(const JobData& map, std::string_view key) {
  return common::valueText(member(map, key));
}

std::string trimmed(std::string_view s) {
  return std::string(text::TrimSpace(s));
}

// Names joined with single spaces; an empty middle name leaves two.
std::string joinName(const JobData& map, std::string_view first,
                     std::string_view second, std::string_view third) {
  // When all three parts are empty, the two joining spaces are trimmed away and the result is "".
  return trimmed(textOf(map, first) + " " + textOf(map, second) + " " +
                 textOf(map, third));
}

// Address parts joined with ", "; empty parts keep their separators.
std::string joinAddress(const JobData& map) {
  return trimmed(textOf(map, "calleNumero") + ", " +
                 textOf(map, "villaPoblacion") + ", " +
                 textOf(map, "departamento"));
}

// No currency symbol and no decimals, since the note's text supplies its own wording around the
// figures.
std::string amount(const JobData& value) {
  return common::FormatAmountCL(value, "", 0);
}

struct Guarantor {
  std::string name;
  std::string address;
  std::string rut;
};

// Everything the note prints, read from the job data.
struct Pagare {
  std::string number;
  std::string date;
  std::string balance;
  std::string balanceWords;
  std::string instalmentValue;
  std::string instalments;
  std::string rate;
  std::string signerName;
  std::string signerAddress;
  std::string signerRut;  // empty unless both parts are given
  std::string commune;
  std::string representative;
  std::string representativeRut;
  std::vector<Guarantor> guarantors;
};

// When "detallePlan" is not a map, the balance and instalment value print as a formatted zero and
// the balance words are those of zero. Instalments and rate stay empty, so terms() leaves out both
// optional paragraphs.
void readPlan(const JobData& data, Pagare& p) {
  const JobData& value = common::lookupPath(data, "detallePlan");
  if (!value.is_object()) {
    const JobData zero(std::int64_t{0});
    p.balance = amount(zero);
    p.balanceWords = common::AmountToWordsDesc(zero, "");
    p.instalmentValue = amount(zero);
    return;
  }
  p.balance = amount(member(value, "nuevoSaldo"));
  p.balanceWords = common::AmountToWordsDesc(member(value, "nuevoSaldo"), "");
  p.instalmentValue = amount(member(value, "valorcuota"));
  p.instalments = textOf(value, "numerocuotas");
  p.rate = textOf(value, "tasaInteres");
}

void readSigner(const JobData& data, Pagare& p) {
  const JobData& cliente = group(data, "cliente");
  p.signerName = joinName(cliente, "nombres", "apellidoPaterno",
                          "apellidoMaterno");
  const std::string rut = textOf(cliente, "rutx");
  const std::string dv = textOf(cliente, "dvx");
  // A RUT with only one part leaves signerRut empty, and signer() drops its line. The
  // representative's and guarantors' RUTs are formatted without this check.
  if (!rut.empty() && !dv.empty()) {
    p.signerRut = common::FormatRUT(JobData(rut), JobData(dv));
  }
  const JobData& direccion = group(data, "direccionCliente");
  p.signerAddress = joinAddress(direccion);
  p.commune = textOf(direccion, "descripcionComuna");
  // A missing "representante" gives an empty name, which makes signer() skip both representative
  // lines.
  const JobData& rep = group(data, "representante");
  p.representative = joinName(rep, "nombre", "apellidoPaterno",
                              "apellidoMaterno");
  p.representativeRut =
      common::FormatRUT(member(rep, "rut"), member(rep, "dv"));
}

// One guarantor per map in the list `avalDireccion`; other elements are
// skipped.
void readGuarantors(const JobData& data, Pagare& p) {
  const JobData& list = common::lookupPath(data, "avalDireccion");
  if (!list.is_array()) return;
  for (const JobData& element : list) {
    if (!element.is_object()) continue;
    // An element without an "aval" map still adds a guarantor, with empty name and RUT texts.
    const JobData& aval = group(element, "aval");
    p.guarantors.push_back(
        {textOf(aval, "nombrecliente"), joinAddress(group(element, "direccion")),
         common::FormatRUT(member(aval, "rutAval"),
                           member(aval, "cliDigitoVerificador"))});
  }
}

Pagare readPagare(const JobData& data) {
  Pagare p;
  p.number = textOf(data, "numeroOperacion");
  // The camelCase key wins; the snake_case one is read only when the first gives no text.
  if (p.number.empty()) p.number = textOf(data, "numero_operacion");
  p.date = textOf(data, "fechaSis");
  if (p.date.empty()) p.date = textOf(data, "fecha_sis");
  readPlan(data, p);
  readSigner(data, p);
  readGuarantors(data, p);
  return p;
}

// The logo at the top left and the QR code of the note's number at the top
// right of the first page. Neither is essential: a logo that cannot be read
// or a number that cannot be encoded leaves its place empty.
void drawImages(PdfDocument& doc, std::string_view logo,
                const std::string& number) {
  (void)doc.drawPng(logo, kMargin, kMargin, kLogoWidth);
  // An empty number draws no QR code. An encoding that yields nothing also leaves the corner
  // blank.
  if (number.empty()) return;
  if (auto qr = qrCodePNG(number, kQrPixels, QrLevel::kM)) {
    (void)doc.drawPng(*qr, doc.pageWidth() - kMargin - kQrSize, kMargin,
                      kQrSize, kQrSize);
  }
}

// Every body paragraph is followed by the same 4 pt gap; cells written directly with flow.cell are
// not.
void paragraph(FlowWriter& flow, std::string_view text) {
  flow.paragraph(kLineHeight, text);
  flow.skip(kParagraphGap);
}

void heading(FlowWriter& flow, const Pagare& p) {
  flow.setFont(PdfFont::kTimesBold, 12);
  // The number prints right-aligned above the title and again left-aligned below it.
  flow.cell(14, "Pagaré N° " + p.number, CellAlign::kRight);
  flow.skip(8);
  flow.setFont(PdfFont::kTimesBold, 16);
  flow.cell(18, "PAGARÉ EN CUOTAS", CellAlign::kCenter);
  flow.skip(6);
  flow.setFont(PdfFont::kTimesBold, 11);
  flow.cell(13, "N° " + p.number, CellAlign::kLeft);
  flow.cell(13, "Banco Avelcor", CellAlign::kLeft);
  flow.skip(6);
}

void terms(FlowWriter& flow, const Pagare& p) {
  // Sets the body font inherited by clauses, signer, the notary blocks and the closing paragraph.
  flow.setFont(PdfFont::kTimesRoman, kBodySize);
  paragraph(flow,
            "Debo (debemos) y pagaré (pagaremos) a la orden del Banco Avelcor "
            "en cualquiera de sus oficinas habilitadas al efecto la suma de " +
                p.balance + " (" + p.balanceWords +
                ", moneda corriente) cantidad que he (hemos) recibido en "
                "préstamo de la referida institución bancaria a mi (nuestra) "
                "entera satisfacción y conformidad.");
  // The rate and instalment paragraphs print only when their texts exist. The balance paragraph
  // always prints.
  if (!p.rate.empty()) {
    paragraph(flow,
              "El capital adeudado devengará a partir de esta fecha una tasa "
              "de interés del " +
                  p.rate +
                  "% mensual vencido durante todo el plazo pactado.");
  }
  if (!p.instalments.empty()) {
    paragraph(flow,
              "El capital adeudado y sus respectivos intereses se pagará en " +
                  p.instalments + " cuotas mensuales iguales y sucesivas de " +
                  p.instalmentValue + " cada una.");
  }
}

void clauses(FlowWriter& flow, const Pagare& p) {
  paragraph(flow,
            "El interés se calculará aplicará y liquidará en cada oportunidad "
            "que corresponda su pago sobre el saldo total insoluto de la "
            "obligación y en base a meses de 30 días.");
  paragraph(flow,
            "Las cuotas de amortización de capital e intereses se pagarán a su "
            "vencimiento siempre que este corresponda a un día hábil bancario. "
            "No obstante lo anterior acepto (aceptamos) que si en conformidad "
            "a lo expuesto precedentemente cualquier pago de capital y/o "
            "intereses correspondiere verificarlo en un día inhábil bancario "
            "ese solo hecho hará automáticamente que el pago deba efectuarse "
            "el día hábil bancario inmediatamente siguiente.");
  paragraph(flow,
            "Los intereses que devengue el presente pagaré podrán ser "
            "capitalizados a sola opción del acreedor en conformidad al "
            "artículo 9° de la Ley 18.010.");
  paragraph(flow,
            "Todas las obligaciones que emanen de este pagaré serán solidarias "
            "para el o los suscriptores avalistas y demás obligados a su "
            "pago.");
  // An empty commune still prints the clause, leaving a gap before " de esta ciudad".
  paragraph(flow,
            "Para todos los efectos legales judiciales o de eventual protesto "
            "de este documento fijo (fijamos) domicilio en la comuna de " +
                p.commune +
                " de esta ciudad y me (nos) someto (sometemos) a la "
                "jurisdicción de sus tribunales.");
}

void signer(FlowWriter& flow, const Pagare& p, const std::string& dateLine) {
  paragraph(flow, dateLine);
  paragraph(flow, "Nombre o Razón Social: " + p.signerName);
  paragraph(flow, "Domicilio: " + p.signerAddress);
  // The representative's RUT line has no such check and prints whenever a representative name
  // exists.
  if (!p.signerRut.empty()) paragraph(flow, "RUT: " + p.signerRut);
  if (!p.representative.empty()) {
    paragraph(flow, "Representante Legal: " + p.representative);
    paragraph(flow, "RUT Representante Legal: " + p.representativeRut);
  }
  paragraph(flow, "Firma(s): " + std::string(kBlank));
}

// The notary's authorisation of one signature.
void notary(FlowWriter& flow, const std::string& dateLine) {
  paragraph(flow, "NOTARIO:");
  paragraph(flow, dateLine);
  paragraph(flow, "Autorizo la firma de don (ña): " + std::string(kBlank));
  paragraph(flow,
            "Cédula Nacional de Identidad N°: " + std::string(kBlank));
  // A centred signature rule with its caption, then 10 pt before whatever follows.
  flow.cell(kLineHeight, "____________________________", CellAlign::kCenter);
  flow.cell(kLineHeight, "Notario", CellAlign::kCenter);
  flow.skip(10);
}

void guarantor(FlowWriter& flow, const Guarantor& g,
               const std::string& dateLine) {
  // Each guarantor block restores the body font after its bold title, because notary() does not
  // set one.
  flow.setFont(PdfFont::kTimesBold, 12);
  flow.cell(16, "AVAL", CellAlign::kLeft);
  flow.setFont(PdfFont::kTimesRoman, kBodySize);
  paragraph(flow, "Nombre o Razón Social: " + g.name);
  paragraph(flow, "Domicilio: " + g.address);
  paragraph(flow, "RUT: " + g.rut);
  notary(flow, dateLine);
}

void body(FlowWriter& flow, const Pagare& p) {
  // Built once and reused by the signer, the signer's notary and every guarantor's notary, so all
  // date lines match.
  const std::string dateLine = "En SANTIAGO a " + fechaPalabra(p.date);
  heading(flow, p);
  terms(flow, p);
  clauses(flow, p);
  signer(flow, p, dateLine);
  notary(flow, dateLine);
  // Guarantors print in list order, each with its own notary block, before the closing tax
  // paragraph.
  for (const Guarantor& g : p.guarantors) guarantor(flow, g, dateLine);
  paragraph(flow,
            "El impuesto de Timbres y Estampillas ha sido pagado por ingreso "
            "de dinero en Tesorería según D.L. 3.475 artículo 15 N° 2.");
}

// Day, month and year of a "dd/mm/yyyy" text that names a real date.
std::optional<std::chrono::year_month_day> readSlashDate(std::string_view s) {
  // Only the exact "dd/mm/yyyy" shape passes; any other length or separator position is rejected.
  if (s.size() != 10 || s[2] != '/' || s[5] != '/') return std::nullopt;
  int fields[3] = {0, 0, 0};
  const std::array<std::pair<std::size_t, std::size_t>, 3> spans = {
      {{0, 2}, {3, 2}, {6, 4}}};
  for (std::size_t i = 0; i < spans.size(); ++i) {
    for (char c : s.substr(spans[i].first, spans[i].second)) {
      if (c < '0' || c > '9') return std::nullopt;
      // Digits accumulate left to right: "2024" gives 2, 20, 202, 2024.
      fields[i] = fields[i] * 10 + (c - '0');
    }
  }
  const std::chrono::year_month_day date{
      std::chrono::year(fields[2]),
      std::chrono::month(static_cast<unsigned>(fields[1])),
      std::chrono::day(static_cast<unsigned>(fields[0]))};
  // Checks the calendar, so "31/02/2024" parses into fields but is rejected here.
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace

std::string fechaPalabra(std::string_view text) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "ENERO",  "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
      "JULIO",  "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
  // Normalises the input first. An empty result returns the trimmed input, which is "" for blank
  // text.
  const std::string slash = common::FormatDateSlash(text);
  if (slash.empty()) return trimmed(text);
  const auto date = readSlashDate(slash);
  // A slash text that is not a real date is printed as it is rather than in words.
  if (!date) return slash;
  // For "05/03/2024": the day prints as 5 without its leading zero, month 3 maps to index 2
  // ("MARZO"), giving "5 DE MARZO DE 2024".
  return std::to_string(static_cast<unsigned>(date->day())) + " DE " +
         std::string(kMonths[static_cast<unsigned>(date->month()) - 1]) +
         " DE " + std::to_string(static_cast<int>(date->year()));
}

Result<std::string> renderPagareWithLogo(const common::JobData& data,
                                         const printer::PrinterConfig& config,
                                         std::string_view logoPng) {
  const Pagare p = readPagare(data);
  PdfDocument doc(config.PaperSize);
  // A single page is added here; drawImages draws on it before the body starts.
  doc.addPage();
  drawImages(doc, logoPng, p.number);
  FlowWriter flow(doc, {kMargin, kMargin, kMargin, kMargin});
  // Only the first page needs this offset, to keep the body below the images.
  flow.setY(kBodyTop);
  body(flow, p);
  // The Result of the writer is returned unchanged, error included.
  return doc.write();
}

Result<std::string> RenderPagarePDF(const common::JobData& data,
                                    const printer::PrinterConfig& config) {
  // Uses the embedded logo bytes from logo_png.h.
  return renderPagareWithLogo(data, config, logoPng());
}

}  // namespace ferrolo::templates::cvencida
