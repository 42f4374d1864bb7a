/*
 * Implements the sections shared by the cartera forms. Each one appends labelled blocks to a
 * BlockList at rows fixed from a given top and at the columns set in cartera.h. carteraMoney reads
 * the document's currency once so all amount columns agree. addConcepts walks a concept table,
 * reads each component under "totalDetallePagar", prints each row and sums those marked inTotal.
 */
#include "templates/cvencida/cartera.h"

#include <cmath>

#include "templates/common/boleta_utils.h"

namespace ferrolo::templates::cvencida {

using common::BlockList;
using common::JobData;
using common::lookupString;

common::Money carteraMoney(const JobData& data) {
  return common::Money{lookupString(data, "simboloMoneda"),
                       common::intWithFallback(data, "decimales", "decimal")};
}

std::string withSymbol(std::string_view label, const common::Money& money) {
  return std::string(label) + " (" + money.symbol + ")";
}

void addClientSection(BlockList& list, std::string_view title,
                      const JobData& data, std::int64_t valueColumn) {
  list.add(kLabelColumn, 2, std::string(title), common::kTitleSize);
  list.add(kLabelColumn, 8, "Datos del cliente", common::kHeadingSize);
  list.addPair(11, kLabelColumn, "Nombre", valueColumn,
               lookupString(data, "nombreCliente"));
  list.addPair(14, kLabelColumn, "Cédula de identidad", valueColumn,
               lookupString(data, "cedulaCliente"));
}

void addPaymentSection(BlockList& list, std::string_view heading,
                       std::int64_t top, const JobData& data) {
  list.add(kLabelColumn, top + 3, std::string(heading), common::kHeadingSize);
  list.addPair(
      top + 6, kLabelColumn, "Sucursal", kValueColumn,
      common::firstText(data, {"ejecutivoConectado.sucursal", "sucursal"}));
  list.addPair(top + 9, kLabelColumn, "Fecha de pago", kValueColumn,
               lookupString(data, "fechaPago"));
  list.add(kLabelColumn, top + 15, "[ ] Efectivo");
  list.add(20, top + 15, "[ ] Documento");
  list.add(kLabelColumn, top + 24, std::string(kSignatureLine));
  list.add(20, top + 27, "Firma cliente");
}

void addCorrelativeHeader(BlockList& list, const JobData& data,
                          const common::Money& money) {
  std::string correlative = lookupString(data, "nCorrelativo");
  // An absent or empty correlative prints as "Correlativo - 0" rather than ending at the dash.
  if (correlative.empty()) correlative = "0";
  list.add(kRightLabelColumn, 8, "Correlativo - " + correlative);
  list.add(kAmountColumn, 8, withSymbol("Monto", money));
}

namespace {

// A component of the payment detail; 0 when it holds no number.
double component(const JobData& totals, std::string_view key) {
  // The empty default of extraComponent lands here, so a single-component concept adds 0 for it.
  if (key.empty()) return 0;
  double value = common::ToFloat(common::lookupPath(totals, key));
  // A NaN result counts as 0, so one unreadable component cannot make the row or the total NaN.
  return std::isnan(value) ? 0 : value;
}

}  // namespace

double addConcepts(BlockList& list, const JobData& data,
                   std::span<const Concept> concepts,
                   const common::Money& money) {
  const JobData& totals = common::lookupPath(data, "totalDetallePagar");
  double total = 0;
  std::int64_t row = 11;
  for (const Concept& entry : concepts) {
    double amount = component(totals, entry.component) +
                    component(totals, entry.extraComponent);
    // A concept with inTotal false still prints its amount but stays out of the returned sum;
    // Capital 1000 and Comisión 50, both counted, give 1050.
    if (entry.inTotal) total += amount;
    list.addPair(row, kRightLabelColumn, entry.label, kAmountColumn,
                 money.format(JobData(amount)));
    // With rows 3 apart, the ninth concept lands on row 11 + 8 × 3 = 35.
    row += 3;
  }
  return total;
}

}  // namespace ferrolo::templates::cvencida
