#include "templates/dvalorado/boleta_garantia.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/text.h"
#include "templates/common/boleta_utils.h"
#include "templates/common/layout.h"

namespace ferrolo::templates::dvalorado {

namespace {

using common::BlockList;
using common::JobData;

constexpr double kLargeSize = 10;
constexpr double kReceiptSize = 8;
constexpr double kValueSize = 7;
constexpr std::string_view kComprobante = "COMPROBANTE DE EMISION";

// The text of a top-level key, untrimmed; "" when absent or null.
std::string keyText(const JobData& data, std::string_view key) {
  return common::plainText(common::lookupPath(data, key));
}

// A key holding a whole number (sign and digits only, nothing around them).
std::int64_t keyInt(const JobData& data, std::string_view key) {
  return common::parseWholeInt(keyText(data, key)).value_or(0);
}

// The texts a boleta prints, derived once from the job data.
struct Boleta {
  std::string folio;
  std::string operation;
  std::string tomador;
  std::string beneficiario;
  std::string payable;       // "LA VISTA", "PLAZO (...)" or ""
  std::string placeAndDate;  // "Santiago, 5 de MARZO de 2024"
  std::string tomadorRut;
  std::string beneficiarioRut;
  std::string amountLine;
  std::string dueDate;
  std::string branch;
  std::string observation;
};

std::string payableOf(std::int64_t delivery) {
  if (delivery == 1) return "LA VISTA";
  if (delivery == 2) return "PLAZO (AVISO PREVIO 30 DIAS)";
  return "";
}

// The amount, then its words in parentheses: those the caller gives in
// "montoTexto", else the words of "monto" in the document's currency.
std::string amountLineOf(const JobData& data) {
  const JobData& amount = common::lookupPath(data, "monto");
  std::string figures = common::FormatAmountCL(
      amount, keyText(data, "simboloMoneda"), keyInt(data, "decimal"));
  std::string words = keyText(data, "montoTexto");
  if (words.empty()) {
    words = common::AmountToWords(amount, common::ResolveCurrencyCode(data));
  }
  return common::amountLine(figures, words);
}

Boleta readBoleta(const JobData& data) {
  return Boleta{
      .folio = keyText(data, "folio"),
      .operation = keyText(data, "numeroDeOperacion"),
      .tomador = keyText(data, "razonSocialTomador"),
      .beneficiario = keyText(data, "razonSocialBeneficiario"),
      .payable = payableOf(keyInt(data, "tipoEntrega")),
      .placeAndDate = keyText(data, "ciudad") + ", " +
                      common::FechaEscrita(keyText(data, "fechaEmision")),
      .tomadorRut = common::FormatRUT(common::lookupPath(data, "rutTomador"),
                                      common::lookupPath(data, "dvTomador")),
      .beneficiarioRut =
          common::FormatRUT(common::lookupPath(data, "rutBeneficiario"),
                            common::lookupPath(data, "dvBeneficiario")),
      .amountLine = amountLineOf(data),
      .dueDate = common::FechaEscrita(keyText(data, "fechaVencimiento")),
      .branch = keyText(data, "sucursalNombre"),
      .observation = keyText(data, "observacion"),
  };
}

// Offset from `start` of an n-character text centred in `available`
// columns; 0 when it does not fit.
std::int64_t centredOffset(std::int64_t available, std::int64_t n) {
  return available > n ? (available - n) / 2 : 0;
}

std::int64_t gridWidth(const printer::PrinterConfig& config) {
  return config.GridColumns > 0 ? config.GridColumns : 130;
}

// Column offset of "COMPROBANTE DE EMISION", centred between the margins.
std::int64_t comprobanteColumn(const printer::PrinterConfig& config) {
  std::int64_t available = std::max<std::int64_t>(
      gridWidth(config) - config.MarginLeft - config.MarginRight, 1);
  return centredOffset(
      available, static_cast<std::int64_t>(text::RuneCount(kComprobante)));
}

// Column offset of the payable line, centred between 16 columns in from
// the left margin and the right margin.
std::int64_t payableColumn(const printer::PrinterConfig& config,
                           std::string_view line) {
  std::int64_t start = std::max<std::int64_t>(config.MarginLeft + 16, 0);
  std::int64_t available =
      std::max<std::int64_t>(gridWidth(config) - start - config.MarginRight, 1);
  std::int64_t n = static_cast<std::int64_t>(text::RuneCount(line));
  return start - config.MarginLeft + centredOffset(available, n);
}

// One issue receipt: the folio, the centred heading and the six labelled
// lines, at the rows given.
void addReceipt(BlockList& list, const Boleta& b, std::int64_t comprobante,
                std::int64_t folioRow, std::int64_t headingRow,
                const std::int64_t (&rows)[6]) {
  list.add(104, folioRow, b.folio, kLargeSize);
  list.add(comprobante, headingRow, std::string(kComprobante), kLargeSize);
  const std::string lines[6] = {
      "Tipo Documento: BOLETA DE GARANTIA PAGADERA A " + b.payable,
      "Numero de operación: " + b.operation,
      "Fecha de emisión: " + b.placeAndDate,
      "Tomador: " + b.tomador + " Rut N° " + b.tomadorRut,
      "Beneficiario: " + b.beneficiario + " Rut N° " + b.beneficiarioRut,
      "Monto: " + b.amountLine,
  };
  for (int i = 0; i < 6; ++i) list.add(10, rows[i], lines[i], kReceiptSize);
}

// The lower area: bare values that fill the boxes of the document.
void addDocument(BlockList& list, const Boleta& b,
                 const printer::PrinterConfig& config) {
  std::string payable = "PAGADERA A " + b.payable;
  list.add(payableColumn(config, payable), 154, payable, kLargeSize);
  list.add(95, 150, b.placeAndDate, kReceiptSize);
  list.add(100, 158, "Sucursal: " + b.branch, kValueSize);
  list.add(56, 165, b.tomador, kValueSize);
  list.add(42, 168, b.beneficiario, kValueSize);
  list.add(33, 171, b.beneficiarioRut, kValueSize);
  list.add(38, 174, b.amountLine, kValueSize);
  list.add(45, 197, b.tomador, kValueSize);
  list.add(44, 200, b.tomadorRut, kValueSize);
  list.add(51, 204, b.dueDate, kValueSize);
  list.add(30, 210, b.operation, kValueSize);
}

// The observation wrapped into the columns left after `reserved`, one line
// every 2 rows from `row`; the first line carries `prefix`. Long texts run
// on downwards: the renderer drops what falls off the page.
void addObservation(BlockList& list, const Boleta& b,
                    const printer::PrinterConfig& config, std::int64_t reserved,
                    std::int64_t column, std::int64_t row,
                    std::string_view prefix, double size) {
  std::int64_t width = std::max<std::int64_t>(
      config.GridColumns - config.MarginLeft - config.MarginRight - reserved,
      1);
  std::string first(prefix);
  for (std::string& line : common::WrapWords(b.observation, width)) {
    list.add(column, row, first + line, size);
    first.clear();
    row += 2;
  }
}

}  // namespace

common::Blocks BoletaGarantiaBlocks(const JobData& data,
                                    const printer::PrinterConfig& config) {
  Boleta b = readBoleta(data);
  std::int64_t comprobante = comprobanteColumn(config);
  BlockList list(config);
  addReceipt(list, b, comprobante, 3, 15, {20, 27, 33, 40, 46, 52});
  addReceipt(list, b, comprobante, 77, 87, {92, 99, 105, 111, 117, 123});
  addDocument(list, b, config);
  addObservation(list, b, config, 30, 10, 58, "Referencia: ", kReceiptSize);
  addObservation(list, b, config, 30, 10, 129, "Referencia: ", kReceiptSize);
  addObservation(list, b, config, 45, 45, 179, "", kValueSize);
  return std::move(list).take();
}

}  // namespace ferrolo::templates::dvalorado
