#include "templates/cvencida/liquidacion_operacion_cartera.h"

#include "templates/common/boleta_utils.h"
#include "templates/common/layout.h"
#include "templates/cvencida/cartera.h"

namespace ferrolo::templates::cvencida {

namespace {

using common::BlockList;
using common::JobData;

constexpr std::int64_t kDebtColumn = 40;

// The operation list runs 3 rows apart from row 26 and must end above row
// 71: at most 15 operations fit.
constexpr std::int64_t kFirstOperationRow = 26;
constexpr std::int64_t kLastOperationRow = 70;

// The amounts settled, rows 11 to 35. The guarantee is shown but the total
// to pay leaves it out.
constexpr Concept kConcepts[] = {
    {"Capital", "liqCapital"},
    {"Intereses vencidos", "liqInteresVencido"},
    {"Intereses suspendidos", "liqInteresSuspendido"},
    {"Intereses penales", "liqInteresPenalNuevo", "liqInteresPenal"},
    {"Gastos judiciales", "liqGastoJudicial"},
    {"Gastos de cobranza", "liqGastoCobranzaNuevo", "liqGastoCobranza"},
    {"Comisión", "liqComision"},
    {"Comisión penal", "liqComisionPenal"},
    {"Garantía", "liqGarantia", {}, false},
};

// One row per operation map of "operaciones" (other elements are skipped),
// from row 26. Returns the row after the last one.
std::int64_t addOperations(BlockList& list, const JobData& data,
                           const common::Money& money) {
  std::int64_t row = kFirstOperationRow;
  const JobData& operations = common::lookupPath(data, "operaciones");
  if (!operations.is_array()) return row;
  for (const JobData& operation : operations) {
    if (row > kLastOperationRow) break;
    if (!operation.is_object()) continue;
    list.addPair(
        row, kLabelColumn,
        common::valueText(common::lookupPath(operation, "opeOperacion")),
        kDebtColumn,
        money.format(
            common::lookupPath(operation, "opeMontoTotalDeudaOperacion")));
    row += 3;
  }
  return row;
}

}  // namespace

common::Blocks LiquidacionOperacionCarteraBlocks(
    const JobData& data, const printer::PrinterConfig& config) {
  common::Money money = carteraMoney(data);
  BlockList list(config);
  addClientSection(list, "Liquidación de operaciones en cartera", data,
                   kValueColumn);
  list.add(kLabelColumn, 20, "Datos de la operación", common::kHeadingSize);
  list.add(kLabelColumn, 23, "N° de operación");
  list.add(kDebtColumn, 23, withSymbol("Monto deuda", money));
  std::int64_t below = addOperations(list, data, money);
  addPaymentSection(list, "Datos de la liquidación", below, data);
  addCorrelativeHeader(list, data, money);
  double total = addConcepts(list, data, kConcepts, money);
  list.addPair(38, kRightLabelColumn, "Total descuento", kAmountColumn,
               common::lookupString(data, "totalDescuento"));
  list.addPair(41, kRightLabelColumn, "Total a pagar", kAmountColumn,
               money.format(JobData(total)));
  return std::move(list).take();
}

}  // namespace ferrolo::templates::cvencida
