/*
 * Checks LiquidacionOperacionCarteraBlocks, which lays a settlement over several operations onto a
 * Letter page as positioned text blocks. The left column lists up to fifteen operations, one row
 * of number and owed amount each, and every left-column block below the list moves down 3 units
 * per row, while the right column of totals stays put. WholeSettlement checks the full list; Cases
 * check chosen 1-based positions through RunFormCases, the block count growing by 2 per row from
 * 42.
 */
#include "templates/cvencida/liquidacion_operacion_cartera.h"

#include <string>

#include <gtest/gtest.h>

#include "templates/form_cases.h"

namespace ferrolo::templates::cvencida {
namespace {

using testing::FormCase;
using testing::Json;
using testing::Letter;

// Two operations in differing forms: a numeric and a text id, and a numeric and a Chilean-text
// amount, plus a discount given as text with a decimal comma.
constexpr char kSettlement[] = R"({
  "nombreCliente": "Juan Núñez",
  "cedulaCliente": "9.876.543-K",
  "fechaPago": "05/03/2024",
  "simboloMoneda": "$",
  "decimal": 0,
  "ejecutivoConectado": {"sucursal": "Valparaíso"},
  "nCorrelativo": 17,
  "totalDescuento": "15.000,50",
  "operaciones": [
    {"opeOperacion": 1234567, "opeMontoTotalDeudaOperacion": 1500000},
    {"opeOperacion": "OP-2", "opeMontoTotalDeudaOperacion": "250.000"}
  ],
  "totalDetallePagar": {
    "liqCapital": 1000000, "liqInteresVencido": 20000,
    "liqInteresSuspendido": 3000, "liqInteresPenalNuevo": 400,
    "liqInteresPenal": 100, "liqGastoJudicial": 5000,
    "liqGastoCobranzaNuevo": 600, "liqGastoCobranza": 400,
    "liqComision": 250, "liqComisionPenal": 250, "liqGarantia": 50000
  }
})";

TEST(LiquidacionOperacionCarteraTest, WholeSettlement) {
  // The total adds the components but neither the guarantee nor the discount: 1000000 + 20000 +
  // 3000 + (400 + 100) + 5000 + (600 + 400) + 250 + 250 = 1030000; the discount prints as
  // received, with no symbol.
  const common::Blocks want = {
      {2, 2, "Liquidación de operaciones en cartera", 9},
      {2, 8, "Datos del cliente", 8},
      {2, 11, "Nombre", 7},
      {28, 11, "Juan Núñez", 7},
      {2, 14, "Cédula de identidad", 7},
      {28, 14, "9.876.543-K", 7},
      {2, 20, "Datos de la operación", 8},
      {2, 23, "N° de operación", 7},
      {40, 23, "Monto deuda ($)", 7},
      {2, 26, "1234567", 7},
      {40, 26, "$ 1.500.000", 7},
      {2, 29, "OP-2", 7},
      {40, 29, "$ 250.000", 7},
      {2, 35, "Datos de la liquidación", 8},
      {2, 38, "Sucursal", 7},
      {28, 38, "Valparaíso", 7},
      {2, 41, "Fecha de pago", 7},
      {28, 41, "05/03/2024", 7},
      {2, 47, "[ ] Efectivo", 7},
      {20, 47, "[ ] Documento", 7},
      {2, 56, "_____________________________________________", 7},
      {20, 59, "Firma cliente", 7},
      {70, 8, "Correlativo - 17", 7},
      {105, 8, "Monto ($)", 7},
      {70, 11, "Capital", 7},
      {105, 11, "$ 1.000.000", 7},
      {70, 14, "Intereses vencidos", 7},
      {105, 14, "$ 20.000", 7},
      {70, 17, "Intereses suspendidos", 7},
      {105, 17, "$ 3.000", 7},
      {70, 20, "Intereses penales", 7},
      {105, 20, "$ 500", 7},
      {70, 23, "Gastos judiciales", 7},
      {105, 23, "$ 5.000", 7},
      {70, 26, "Gastos de cobranza", 7},
      {105, 26, "$ 1.000", 7},
      {70, 29, "Comisión", 7},
      {105, 29, "$ 250", 7},
      {70, 32, "Comisión penal", 7},
      {105, 32, "$ 250", 7},
      {70, 35, "Garantía", 7},
      {105, 35, "$ 50.000", 7},
      {70, 38, "Total descuento", 7},
      {105, 38, "15.000,50", 7},
      {70, 41, "Total a pagar", 7},
      {105, 41, "$ 1.030.000", 7},
  };
  EXPECT_EQ(LiquidacionOperacionCarteraBlocks(Json(kSettlement), Letter()),
            want);
}

// `n` operation maps numbered from 1, each owing 1000 times its number.
std::string operations(int n) {
  std::string list;
  for (int i = 1; i <= n; ++i) {
    // The comma goes only between maps, so operations(2) gives maps owing 1000 and 2000 inside one
    // "operaciones" list.
    if (!list.empty()) list += ",";
    list += R"({"opeOperacion": )" + std::to_string(i) +
            R"(, "opeMontoTotalDeudaOperacion": )" + std::to_string(i * 1000) +
            "}";
  }
  return R"({"operaciones": [)" + list + "]}";
}

TEST(LiquidacionOperacionCarteraTest, Cases) {
  // With no rows the liquidation heading sits at y 29 and the signature label at 53; each row adds
  // 3, so fifteen rows put them at 74 and 98 and the 42 blocks grow to 72. Rows past fifteen are
  // dropped, so twenty operations also give 72. A list element that is not a map takes no row,
  // while a map missing a field gets an empty cell. With no data the discount prints empty while
  // other amounts print 0. A decimales of 0 yields to decimal 2, and the symbol also fills "Monto
  // deuda (US$)".
  const FormCase cases[] = {
      {"empty data",
       "{}",
       Letter(),
       42,
       {{9, {40, 23, "Monto deuda ()", 7}},
        {10, {2, 29, "Datos de la liquidación", 8}},
        {12, {28, 32, "", 7}},
        {14, {28, 35, "", 7}},
        {18, {20, 53, "Firma cliente", 7}},
        {19, {70, 8, "Correlativo - 0", 7}},
        {20, {105, 8, "Monto ()", 7}},
        {22, {105, 11, "0", 7}},
        {38, {105, 35, "0", 7}},
        {40, {105, 38, "", 7}},
        {42, {105, 41, "0", 7}}}},
      {"operaciones not a list gives no rows",
       R"({"operaciones": {"opeOperacion": 1}})",
       Letter(),
       42,
       {{10, {2, 29, "Datos de la liquidación", 8}}}},
      {"fifteen operations fill the list",
       operations(15),
       Letter(),
       72,
       {{38, {2, 68, "15", 7}},
        {39, {40, 68, "15.000", 7}},
        {40, {2, 74, "Datos de la liquidación", 8}},
        {48, {20, 98, "Firma cliente", 7}}}},
      {"operations beyond fifteen are ignored",
       operations(20),
       Letter(),
       72,
       {{10, {2, 26, "1", 7}},
        {11, {40, 26, "1.000", 7}},
        {38, {2, 68, "15", 7}},
        {39, {40, 68, "15.000", 7}},
        {40, {2, 74, "Datos de la liquidación", 8}},
        {41, {2, 77, "Sucursal", 7}},
        {48, {20, 98, "Firma cliente", 7}},
        {49, {70, 8, "Correlativo - 0", 7}}}},
      {"elements that are not maps take no row",
       R"({"operaciones": ["OP-0", {"opeOperacion": "A"},
                           {"opeMontoTotalDeudaOperacion": 5}]})",
       Letter(),
       46,
       {{10, {2, 26, "A", 7}},
        {11, {40, 26, "", 7}},
        {12, {2, 29, "", 7}},
        {13, {40, 29, "5", 7}},
        {14, {2, 35, "Datos de la liquidación", 8}}}},
      {"total discount printed as received and not subtracted",
       R"({"totalDescuento": " 15.000,50 ",
           "totalDetallePagar": {"liqCapital": 100}})",
       Letter(),
       42,
       {{40, {105, 38, "15.000,50", 7}}, {42, {105, 41, "100", 7}}}},
      {"the guarantee stays out of the total",
       R"({"totalDetallePagar": {"liqGarantia": 50000}})",
       Letter(),
       42,
       {{38, {105, 35, "50.000", 7}}, {42, {105, 41, "0", 7}}}},
      {"decimals fall back from decimales to decimal",
       R"({"decimales": 0, "decimal": 2, "simboloMoneda": "US$",
           "operaciones": [{"opeMontoTotalDeudaOperacion": 1500}]})",
       Letter(),
       44,
       {{9, {40, 23, "Monto deuda (US$)", 7}},
        {11, {40, 26, "US$ 1.500,00", 7}},
        {44, {105, 41, "US$ 0,00", 7}}}},
      {"margins move every block",
       operations(1),
       Letter(4, 6),
       44,
       {{1, {6, 8, "Liquidación de operaciones en cartera", 9}},
        {10, {6, 32, "1", 7}},
        {11, {44, 32, "1.000", 7}},
        {12, {6, 38, "Datos de la liquidación", 8}},
        {44, {109, 47, "0", 7}}}},
  };
  // Letter(4, 6) adds 4 to x and 6 to y, so the one row at (2, 26) lands at (6, 32) and the total
  // at (105, 41) lands at (109, 47).
  testing::RunFormCases(LiquidacionOperacionCarteraBlocks, cases);
}

}  // namespace
}  // namespace ferrolo::templates::cvencida
