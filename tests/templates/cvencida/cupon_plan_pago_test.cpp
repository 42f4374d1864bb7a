/*
 * Checks CuponPlanPagoBlocks, which lays a payment plan's JSON onto a Letter page as 38 positioned
 * text blocks: client and plan data on the left, amounts and the payment boxes on the right.
 * WholeCoupon checks the full list, and Cases check chosen 1-based positions through RunFormCases.
 */
#include "templates/cvencida/cupon_plan_pago.h"

#include <gtest/gtest.h>

#include "templates/form_cases.h"

namespace ferrolo::templates::cvencida {
namespace {

using testing::FormCase;
using testing::Json;
using testing::Letter;

// The rate and the previous operation are text and print as given; the ISO creation date prints as
// day/month/year.
constexpr char kCoupon[] = R"({
  "nombreCliente": "Pedro Muñoz",
  "cedulaCliente": "7.654.321-0",
  "simboloMoneda": "$",
  "decimales": 0,
  "nOperacion": 4455667,
  "planPago": {
    "tipoPlan": "Repactación",
    "valorcuota": 125000,
    "fechaCreacion": "2024-03-05",
    "numerocuotas": 12,
    "tasaInteres": "1,5",
    "nuevoSaldo": 1500000,
    "operacionAnterior": "OP-998877",
    "totalAdeudado": 1750000,
    "totalAbono": 250000,
    "totalDescuento": 0
  }
})";

TEST(CuponPlanPagoTest, WholeCoupon) {
  // Unlike the amount column, the total-paid line at (70, 41) carries the symbol only inside its
  // label: "Total Abono ($) 250.000".
  const common::Blocks want = {
      {2, 2, "Cupón de plan de pago", 9},
      {2, 8, "Datos del cliente", 8},
      {2, 11, "Nombre", 7},
      {30, 11, "Pedro Muñoz", 7},
      {2, 14, "Cédula de identidad", 7},
      {30, 14, "7.654.321-0", 7},
      {2, 20, "Datos plan de pago", 8},
      {2, 23, "Tipo plan", 7},
      {30, 23, "Repactación", 7},
      {2, 26, "Valor cuota", 7},
      {30, 26, "$ 125.000", 7},
      {2, 29, "Fecha creación", 7},
      {30, 29, "05/03/2024", 7},
      {2, 32, "Número cuotas", 7},
      {30, 32, "12", 7},
      {2, 35, "Número operación", 7},
      {30, 35, "4455667", 7},
      {2, 38, "Tasa interés", 7},
      {30, 38, "1,5", 7},
      {2, 41, "Monto nueva deuda", 7},
      {30, 41, "$ 1.500.000", 7},
      {2, 44, "Operación anterior", 7},
      {30, 44, "OP-998877", 7},
      {70, 8, "Operación - 4455667", 7},
      {104, 8, "Monto ($)", 7},
      {70, 11, "Total deuda", 7},
      {104, 11, "$ 1.750.000", 7},
      {70, 14, "Total abono", 7},
      {104, 14, "$ 250.000", 7},
      {70, 17, "Total descuento", 7},
      {104, 17, "$ 0", 7},
      {70, 20, "Nuevo saldo", 7},
      {104, 20, "$ 1.500.000", 7},
      {70, 41, "Total Abono ($) 250.000", 7},
      {70, 47, "[ ] Efectivo", 7},
      {70, 53, "[ ] Documento", 7},
      {70, 62, "_____________________________________________", 7},
      {88, 65, "Firma cliente", 7},
  };
  EXPECT_EQ(CuponPlanPagoBlocks(Json(kCoupon), Letter()), want);
}

TEST(CuponPlanPagoTest, Cases) {
  // Here missing amounts print empty rather than 0, and "Operación - " keeps its dash with nothing
  // after it. n_operacion stands in when nOperacion is absent, in both places the number appears.
  // A date not in ISO form prints trimmed but otherwise unchanged. A decimales of 0 yields to
  // decimal 2, so "125.000" prints as "125.000,00".
  const FormCase cases[] = {
      {"empty data: empty values and amounts",
       "{}",
       Letter(),
       38,
       {{4, {30, 11, "", 7}},
        {11, {30, 26, "", 7}},
        {13, {30, 29, "", 7}},
        {17, {30, 35, "", 7}},
        {24, {70, 8, "Operación - ", 7}},
        {25, {104, 8, "Monto ()", 7}},
        {27, {104, 11, "", 7}},
        {31, {104, 17, "", 7}},
        {34, {70, 41, "Total Abono () ", 7}}}},
      {"operation number falls back to n_operacion",
       R"({"n_operacion": "123"})",
       Letter(),
       38,
       {{17, {30, 35, "123", 7}}, {24, {70, 8, "Operación - 123", 7}}}},
      {"unreadable creation date prints as it arrives",
       R"({"planPago": {"fechaCreacion": " 5/3/2024 "}})",
       Letter(),
       38,
       {{13, {30, 29, "5/3/2024", 7}}}},
      {"symbol shown once in the total-paid line",
       R"({"simboloMoneda": "US$", "decimales": 2,
           "planPago": {"totalAbono": 1500}})",
       Letter(),
       38,
       {{25, {104, 8, "Monto (US$)", 7}},
        {29, {104, 14, "US$ 1.500,00", 7}},
        {34, {70, 41, "Total Abono (US$) 1.500,00", 7}}}},
      {"decimals fall back from decimales to decimal",
       R"({"decimales": 0, "decimal": 2,
           "planPago": {"valorcuota": "125.000", "totalAbono": 10}})",
       Letter(),
       38,
       {{11, {30, 26, "125.000,00", 7}},
        {34, {70, 41, "Total Abono () 10,00", 7}}}},
      {"margins move every block",
       R"({"nOperacion": "9"})",
       Letter(2, 3),
       38,
       {{1, {4, 5, "Cupón de plan de pago", 9}},
        {24, {72, 11, "Operación - 9", 7}},
        {38, {90, 68, "Firma cliente", 7}}}},
  };
  // Letter(2, 3) shifts every block 2 across and 3 down, so the signature label moves from (88,
  // 65) to (90, 68).
  testing::RunFormCases(CuponPlanPagoBlocks, cases);
}

}  // namespace
}  // namespace ferrolo::templates::cvencida
