/*
 * Builds the blocks of the payment-plan coupon. CuponPlanPagoBlocks reads the currency and the
 * operation number once, then passes the same BlockList to three writers in turn: the shared
 * client section, the plan terms on the left and the agreement amounts on the right. Both local
 * sections receive the Money and the operation text derived at the entry point, so the operation
 * number prints twice from a single lookup. The list is consumed by take() at the end.
 */
#include "templates/cvencida/cupon_plan_pago.h"

#include <string>

#include "base/text.h"
#include "templates/common/boleta_utils.h"
#include "templates/common/layout.h"
#include "templates/cvencida/cartera.h"

namespace ferrolo::templates::cvencida {

namespace {

using common::BlockList;
using common::JobData;
using common::lookupPath;
using common::lookupString;

// The coupon sets its values and amounts one column further left than the
// other portfolio forms.
constexpr std::int64_t kPlanValueColumn = 30;
// Used for the "Monto" heading and for every amount under it, so the heading sits over its
// figures.
constexpr std::int64_t kPlanAmountColumn = 104;

// Rows 20 to 44: the terms of the plan.
void addPlan(BlockList& list, const JobData& data, const common::Money& money,
             const std::string& operation) {
  // Every plan row shares the label column and kPlanValueColumn. Rows run 3 apart, from 23 to 44.
  auto pair = [&](std::int64_t row, std::string_view label, std::string value) {
    list.addPair(row, kLabelColumn, label, kPlanValueColumn, std::move(value));
  };
  list.add(kLabelColumn, 20, "Datos plan de pago", common::kHeadingSize);
  pair(23, "Tipo plan", lookupString(data, "planPago.tipoPlan"));
  // Amounts pass the raw value through money.format. Counts, rates and the plan type print as
  // plain lookup text.
  pair(26, "Valor cuota",
       money.format(lookupPath(data, "planPago.valorcuota")));
  pair(29, "Fecha creación",
       common::FormatDateSlash(lookupString(data, "planPago.fechaCreacion")));
  pair(32, "Número cuotas", lookupString(data, "planPago.numerocuotas"));
  // The same operation text that addAgreement prints in its heading at row 8.
  pair(35, "Número operación", operation);
  pair(38, "Tasa interés", lookupString(data, "planPago.tasaInteres"));
  pair(41, "Monto nueva deuda",
       money.format(lookupPath(data, "planPago.nuevoSaldo")));
  pair(44, "Operación anterior",
       lookupString(data, "planPago.operacionAnterior"));
}

// "Total Abono ($) 250.000": the symbol shows once, inside the parentheses,
// so it is taken out of the amount.
std::string totalPaidLine(const JobData& data, const common::Money& money) {
  std::string amount = money.format(lookupPath(data, "planPago.totalAbono"));
  // With no symbol the formatted amount is kept unchanged. If format gives "$ 250.000", removing
  // "$" leaves " 250.000", and the trim gives "250.000".
  if (!money.symbol.empty()) {
    amount = std::string(
        text::TrimSpace(text::ReplaceAll(amount, money.symbol, "")));
  }
  return withSymbol("Total Abono", money) + " " + amount;
}

// Rows 8 to 65 of the right half: the amounts of the agreement, the total
// paid, the means of payment and the client's signature.
void addAgreement(BlockList& list, const JobData& data,
                  const common::Money& money, const std::string& operation) {
  auto amount = [&](std::int64_t row, std::string_view label,
                    std::string_view path) {
    // All four amounts use kRightLabelColumn and kPlanAmountColumn, on rows 11 to 20, 3 apart.
    list.addPair(row, kRightLabelColumn, label, kPlanAmountColumn,
                 money.format(lookupPath(data, path)));
  };
  list.add(kRightLabelColumn, 8, "Operación - " + operation);
  list.add(kPlanAmountColumn, 8, withSymbol("Monto", money));
  amount(11, "Total deuda", "planPago.totalAdeudado");
  // This total appears here with the currency format and again at row 41 through totalPaidLine.
  amount(14, "Total abono", "planPago.totalAbono");
  amount(17, "Total descuento", "planPago.totalDescuento");
  amount(20, "Nuevo saldo", "planPago.nuevoSaldo");
  list.add(kRightLabelColumn, 41, totalPaidLine(data, money));
  list.add(kRightLabelColumn, 47, "[ ] Efectivo");
  list.add(kRightLabelColumn, 53, "[ ] Documento");
  list.add(kRightLabelColumn, 62, std::string(kSignatureLine));
  // Uses fixed column 88 rather than kRightLabelColumn, as the caption under the signature line of
  // row 62.
  list.add(88, 65, "Firma cliente");
}

}  // namespace

common::Blocks CuponPlanPagoBlocks(const JobData& data,
                                   const printer::PrinterConfig& config) {
  // Derived once, so both sections format every amount with the same currency.
  common::Money money = carteraMoney(data);
  // The number is read under either key spelling, with "nOperacion" listed first.
  std::string operation =
      common::firstText(data, {"nOperacion", "n_operacion"});
  BlockList list(config);
  // Passing kPlanValueColumn aligns the client values with the plan values below them.
  addClientSection(list, "Cupón de plan de pago", data, kPlanValueColumn);
  addPlan(list, data, money, operation);
  addAgreement(list, data, money, operation);
  return std::move(list).take();
}

}  // namespace ferrolo::templates::cvencida
