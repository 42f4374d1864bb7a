/*
 * Builds the payment receipt. The shared cartera helpers add the client, operation, payment and
 * correlative sections at fixed rows. addConcepts then writes the breakdown and returns its sum,
 * which prints as the total. Money is read once, so every amount uses the same symbol and
 * decimals.
 */
#include "templates/cvencida/abono_operacion_cartera.h"

#include "templates/common/boleta_utils.h"
#include "templates/common/layout.h"
#include "templates/cvencida/cartera.h"

namespace ferrolo::templates::cvencida {

namespace {

using common::BlockList;
using common::JobData;

// The breakdown of the amount paid, rows 11 to 35; every component counts
// in the total.
constexpr Concept kConcepts[] = {
    {"Capital", "aboCapital"},
    {"Intereses vencidos", "aboInteresVencido"},
    {"Intereses suspendidos", "aboInteresSuspendido"},
    {"Intereses penales", "aboInteresPenalNuevo", "aboInteresPenalIngreso"},
    {"Gastos judiciales", "aboGastoJudicial"},
    {"Gastos de cobranza", "aboGastoCobranzaNuevo", "aboGastoCobranzaIngreso"},
    {"Comisión", "aboComision"},
    {"Comisión penal", "aboComisionPenal"},
    {"Garantía", "aboGarantia"},
};

// Rows 20 to 26: the operation's number and the amount owed on it.
void addOperation(BlockList& list, const JobData& data,
                  const common::Money& money) {
  list.add(kLabelColumn, 20, "Datos de la operación", common::kHeadingSize);
  list.addPair(
      23, kLabelColumn, "N° de operación", kValueColumn,
      common::firstText(data, {"operacion.opeOperacion", "operacion"}));
  // Prefers the operation's own debt total and falls back to the overall one; with both absent the
  // value is null and prints as empty text.
  const JobData& owed =
      common::firstValue(data, {"operacion.opeMontoTotalDeudaOperacion",
                                "operacion.opeMontoTotalDeuda"});
  list.addPair(26, kLabelColumn, "Monto adeudado", kValueColumn,
               money.format(owed));
}

}  // namespace

common::Blocks AbonoOperacionCarteraBlocks(
    const JobData& data, const printer::PrinterConfig& config) {
  common::Money money = carteraMoney(data);
  BlockList list(config);
  addClientSection(list, "Abono a operación en cartera", data, kValueColumn);
  addOperation(list, data, money);
  addPaymentSection(list, "Datos del abono", 29, data);  // rows 32 to 56
  addCorrelativeHeader(list, data, money);
  // Nine concepts from row 11, 3 rows apart, fill rows 11 to 35, so the total sits below them at
  // row 38.
  double total = addConcepts(list, data, kConcepts, money);
  list.addPair(38, kRightLabelColumn, "Total a pagar", kAmountColumn,
               money.format(JobData(total)));
  // take is rvalue-qualified, so the list must be moved from; it is not used afterwards.
  return std::move(list).take();
}

}  // namespace ferrolo::templates::cvencida
