/*
 * Checks AbonoOperacionCarteraBlocks, which lays a payment's JSON onto a Letter page as blocks of
 * x, y, text and a last field that is 9 for the title, 8 for section headings and 7 elsewhere.
 * WholeReceipt compares the full list for one complete payment; Cases feed partial or odd data
 * through RunFormCases and check only chosen blocks. Together they fix the fallbacks between
 * fields, the reading of amounts given as numbers or Chilean text, and how margins shift the
 * layout.
 */
#include "templates/cvencida/abono_operacion_cartera.h"

#include <gtest/gtest.h>

#include "templates/form_cases.h"

namespace ferrolo::templates::cvencida {
namespace {

using testing::FormCase;
using testing::Json;
using testing::Letter;

// A complete payment that mixes amount forms: plain numbers, a fraction (5000.4) and Chilean text
// with a thousands dot ("1.500").
constexpr char kPayment[] = R"({
  "nombreCliente": "María Pérez Soto",
  "cedulaCliente": "12.345.678-9",
  "fechaPago": "2024-03-05",
  "simboloMoneda": "$",
  "decimales": 0,
  "sucursal": "Casa Matriz",
  "ejecutivoConectado": {"sucursal": "Santiago Centro"},
  "operacion": {"opeOperacion": 1234567, "opeMontoTotalDeudaOperacion": 2500000},
  "nCorrelativo": "00042",
  "totalDetallePagar": {
    "aboCapital": 100000, "aboInteresVencido": 5000.4,
    "aboInteresSuspendido": "1.500", "aboInteresPenalNuevo": 100,
    "aboInteresPenalIngreso": 50, "aboGastoJudicial": 0,
    "aboGastoCobranzaNuevo": 2000, "aboGastoCobranzaIngreso": 1000,
    "aboComision": 300, "aboComisionPenal": 200, "aboGarantia": 10000
  }
})";

TEST(AbonoOperacionCarteraTest, WholeReceipt) {
  // The total adds every component, guarantee included: 100000 + 5000.4 + 1500 + 150 + 0 + 3000 +
  // 300 + 200 + 10000 = 120150.4, printed with no decimals as "$ 120.150"; the executive's branch
  // wins over sucursal.
  const common::Blocks want = {
      {2, 2, "Abono a operación en cartera", 9},
      {2, 8, "Datos del cliente", 8},
      {2, 11, "Nombre", 7},
      {28, 11, "María Pérez Soto", 7},
      {2, 14, "Cédula de identidad", 7},
      {28, 14, "12.345.678-9", 7},
      {2, 20, "Datos de la operación", 8},
      {2, 23, "N° de operación", 7},
      {28, 23, "1234567", 7},
      {2, 26, "Monto adeudado", 7},
      {28, 26, "$ 2.500.000", 7},
      {2, 32, "Datos del abono", 8},
      {2, 35, "Sucursal", 7},
      {28, 35, "Santiago Centro", 7},
      {2, 38, "Fecha de pago", 7},
      {28, 38, "2024-03-05", 7},
      {2, 44, "[ ] Efectivo", 7},
      {20, 44, "[ ] Documento", 7},
      {2, 53, "_____________________________________________", 7},
      {20, 56, "Firma cliente", 7},
      {70, 8, "Correlativo - 00042", 7},
      {105, 8, "Monto ($)", 7},
      {70, 11, "Capital", 7},
      {105, 11, "$ 100.000", 7},
      {70, 14, "Intereses vencidos", 7},
      {105, 14, "$ 5.000", 7},
      {70, 17, "Intereses suspendidos", 7},
      {105, 17, "$ 1.500", 7},
      {70, 20, "Intereses penales", 7},
      {105, 20, "$ 150", 7},
      {70, 23, "Gastos judiciales", 7},
      {105, 23, "$ 0", 7},
      {70, 26, "Gastos de cobranza", 7},
      {105, 26, "$ 3.000", 7},
      {70, 29, "Comisión", 7},
      {105, 29, "$ 300", 7},
      {70, 32, "Comisión penal", 7},
      {105, 32, "$ 200", 7},
      {70, 35, "Garantía", 7},
      {105, 35, "$ 10.000", 7},
      {70, 38, "Total a pagar", 7},
      {105, 38, "$ 120.150", 7},
  };
  EXPECT_EQ(AbonoOperacionCarteraBlocks(Json(kPayment), Letter()), want);
}

TEST(AbonoOperacionCarteraTest, Cases) {
  // Each case gives a name, the JSON, the page, 42 (the block count of WholeReceipt) and 1-based
  // positions in that list with the block expected there, e.g. 4 is the client name value. With no
  // data, text values are empty and amounts print 0 with an empty symbol. An empty decimales
  // yields to decimal, while a number in decimales wins. A null owed amount falls back to
  // opeMontoTotalDeuda, but unreadable text leaves it empty. Text components ignore "$" and dots,
  // and unreadable ones count as 0: 150000 + 150000 + 0 = 300000.
  const FormCase cases[] = {
      {"empty data: empty values, zero amounts",
       "{}",
       Letter(),
       42,
       {{4, {28, 11, "", 7}},
        {6, {28, 14, "", 7}},
        {9, {28, 23, "", 7}},
        {11, {28, 26, "", 7}},
        {14, {28, 35, "", 7}},
        {16, {28, 38, "", 7}},
        {21, {70, 8, "Correlativo - 0", 7}},
        {22, {105, 8, "Monto ()", 7}},
        {24, {105, 11, "0", 7}},
        {40, {105, 35, "0", 7}},
        {42, {105, 38, "0", 7}}}},
      {"decimals fall back from decimales to decimal",
       R"({"decimales": "", "decimal": 2,
           "totalDetallePagar": {"aboCapital": 1234.5}})",
       Letter(),
       42,
       {{24, {105, 11, "1.234,50", 7}},
        {26, {105, 14, "0,00", 7}},
        {42, {105, 38, "1.234,50", 7}}}},
      {"decimales wins over decimal",
       R"({"decimales": 1, "decimal": 2,
           "totalDetallePagar": {"aboCapital": 1234.5}})",
       Letter(),
       42,
       {{24, {105, 11, "1.234,5", 7}}}},
      {"amount owed: null falls back to opeMontoTotalDeuda",
       R"({"operacion": {"opeMontoTotalDeudaOperacion": null,
                         "opeMontoTotalDeuda": 98765}})",
       Letter(),
       42,
       {{11, {28, 26, "98.765", 7}}}},
      {"amount owed: unreadable text takes no fallback",
       R"({"operacion": {"opeMontoTotalDeudaOperacion": "n/a",
                         "opeMontoTotalDeuda": 98765}})",
       Letter(),
       42,
       {{11, {28, 26, "", 7}}}},
      {"operation number: the text of operacion itself",
       R"({"operacion": " 778899 "})",
       Letter(),
       42,
       {{9, {28, 23, "778899", 7}}}},
      {"branch: blank executive branch falls back to sucursal",
       R"({"ejecutivoConectado": {"sucursal": "  "}, "sucursal": "Temuco"})",
       Letter(),
       42,
       {{14, {28, 35, "Temuco", 7}}}},
      {"components given as Chilean text",
       R"({"simboloMoneda": "$", "totalDetallePagar": {
             "aboCapital": "150.000", "aboComision": "$ 150.000",
             "aboGarantia": "abc"}})",
       Letter(),
       42,
       {{24, {105, 11, "$ 150.000", 7}},
        {36, {105, 29, "$ 150.000", 7}},
        {40, {105, 35, "$ 0", 7}},
        {42, {105, 38, "$ 300.000", 7}}}},
      {"penal interest and collection costs add their two parts",
       R"({"totalDetallePagar": {
             "aboInteresPenalNuevo": 100, "aboInteresPenalIngreso": 50,
             "aboGastoCobranzaIngreso": 7}})",
       Letter(),
       42,
       {{30, {105, 20, "150", 7}},
        {34, {105, 26, "7", 7}},
        {42, {105, 38, "157", 7}}}},
      {"margins move every block",
       R"({"nombreCliente": "Ana"})",
       Letter(3, 5),
       42,
       {{1, {5, 7, "Abono a operación en cartera", 9}},
        {4, {31, 16, "Ana", 7}},
        {20, {23, 61, "Firma cliente", 7}},
        {22, {108, 13, "Monto ()", 7}},
        {42, {108, 43, "0", 7}}}},
  };
  // Letter(3, 5) adds 3 to every x and 5 to every y: the title moves from (2, 2) to (5, 7) and the
  // name value from (28, 11) to (31, 16).
  testing::RunFormCases(AbonoOperacionCarteraBlocks, cases);
}

}  // namespace
}  // namespace ferrolo::templates::cvencida
