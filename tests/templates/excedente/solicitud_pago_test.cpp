/*
 * Checks the block list of the surplus payment request form: first a full request, then tables for
 * the payment destination, the payment rows, and the head and footer, each run through
 * RunFormCases. The form stacks its lines down the page 3 rows apart, with 6-row gaps between
 * sections. Because of this, the lines chosen by destinoPago shift the payment table, the totals,
 * the signatures and the footer below them. At most eighteen payment rows print, while the record
 * count covers every element of pagos.
 */
#include "templates/excedente/solicitud_pago.h"

#include <string>

#include <gtest/gtest.h>

#include "templates/form_cases.h"

namespace ferrolo::templates::excedente {
namespace {

using testing::FormCase;
using testing::Json;
using testing::Letter;

// Dates arrive in two shapes, 2024-03-05 and 06032024, and both print as dd/mm/yyyy; the numeric
// operacion 7788 prints without grouping, unlike the amounts.
constexpr char kRequest[] = R"({
  "footerText": "  Documento válido sin enmiendas  ",
  "printData": {
    "folioInfo": [{"folio": 1234567, "descripcionUsuario": "EJEC01 Carla Rojas"}],
    "userInfo": {"rutx": "12345678", "dvx": "k", "nombres": "María José",
                 "apellidoPaterno": "González", "apellidoMaterno": "Lagos"},
    "destinoPago": 1,
    "productoDescripcion": "Cuenta corriente",
    "bancoDescripcion": "Banco Estado",
    "trfOperacion": "000123456789",
    "simboloMoneda": "$",
    "decimal": 0,
    "montoTotal": 185000,
    "pagos": [
      {"fechaIngreso": "2024-03-05", "operacion": "OP-1",
       "descripcionOrigen": "Remate", "monto": 150000,
       "descripcionSucursal": "Santiago", "descripcionUsuario": "EJEC01",
       "motivo": "Excedente remate"},
      {"fechaIngreso": "06032024", "operacion": 7788,
       "descripcionOrigen": "Pago en exceso", "monto": 35000,
       "descripcionSucursal": "Temuco", "descripcionUsuario": "EJEC02",
       "motivo": "Devolución"}
    ]
  }
})";

// Signature line, drawn three rows above each signature label.
constexpr char kLine[] = "__________________________";

TEST(SolicitudPagoTest, WholeRequest) {
  const common::Blocks want = {
      {2, 2, "Solicitud de pago de excedentes", 9},
      {2, 8, "1. Datos de la solicitud de pago de excedente", 8},
      {2, 11, "N° folio: 1234567", 7},
      {2, 14, "Ejecutivo: EJEC01 Carla Rojas", 7},
      {2, 20, "2. Datos del cliente", 8},
      {2, 23, "Rut cliente: 12.345.678-K", 7},
      {2, 26, "Nombre cliente: María José González Lagos", 7},
      {2, 32, "3. Datos del pago", 8},
      {2, 35, "Destino de pago: Transferencia electrónica", 7},
      {2, 38, "Banco: Banco Estado", 7},
      {2, 41, "Producto: Cuenta corriente", 7},
      {2, 44, "Numero de cuenta: 000123456789", 7},
      {2, 50, "Excedente por pagar", 8},
      {2, 53, "Fecha", 7},
      {16, 53, "Operación", 7},
      {30, 53, "Origen", 7},
      {52, 53, "Monto", 7},
      {66, 53, "Sucursal", 7},
      {82, 53, "Ejecutivo", 7},
      {98, 53, "Motivo", 7},
      {2, 56, "05/03/2024", 7},
      {16, 56, "OP-1", 7},
      {30, 56, "Remate", 7},
      {52, 56, "$ 150.000", 7},
      {66, 56, "Santiago", 7},
      {82, 56, "EJEC01", 7},
      {98, 56, "Excedente remate", 7},
      {2, 59, "06/03/2024", 7},
      {16, 59, "7788", 7},
      {30, 59, "Pago en exceso", 7},
      {52, 59, "$ 35.000", 7},
      {66, 59, "Temuco", 7},
      {82, 59, "EJEC02", 7},
      {98, 59, "Devolución", 7},
      {2, 65, "Total registros: 2", 7},
      {40, 65, "Total a pagar: $ 185.000", 7},
      {40, 74, kLine, 7},
      {40, 77, "Firma Banco", 7},
      {70, 74, kLine, 7},
      {70, 77, "Firma Cliente", 7},
      {2, 86, "Documento válido sin enmiendas", 7},
  };
  EXPECT_EQ(SolicitudPagoBlocks(Json(kRequest), Letter()), want);
}

// `n` payment objects, each dated and numbered, in a request with
// destination 1.
std::string payments(int n) {
  // Each object carries only an operacion text from 1 to n, so every other cell of its row prints
  // empty; destination 1 puts the table heading at Y 50 and the first row at 56.
  std::string list;
  for (int i = 1; i <= n; ++i) {
    // Commas go only between objects, which keeps the array valid JSON; an n of 0 gives an empty
    // list.
    if (!list.empty()) list += ",";
    list += R"({"operacion": ")" + std::to_string(i) + R"("})";
  }
  return R"({"printData": {"destinoPago": 1, "pagos": [)" + list + "]}}";
}

TEST(SolicitudPagoTest, DestinationsMoveTheTable) {
  // With no destination, the table heading follows section 3 at Y 38 and the totals sit 6 rows
  // under the column titles at 47, for 22 blocks. Destination 2 adds one line, and 1 and 3 add
  // four lines, moving everything below them down by 3 or 9 rows plus the destination line. A
  // destination given as the text 2 counts as the number 2, and 7 or -1 print No definido.
  // Destination 3 formats montoDeuda with the request's symbol and decimals, so 1000 prints as $
  // 1.000,00.
  const FormCase cases[] = {
      {"empty data: no destination",
       "{}",
       Letter(),
       22,
       {{3, {2, 11, "N° folio: ", 7}},
        {4, {2, 14, "Ejecutivo: ", 7}},
        {6, {2, 23, "Rut cliente: ", 7}},
        {7, {2, 26, "Nombre cliente: ", 7}},
        {9, {2, 38, "Excedente por pagar", 8}},
        {10, {2, 41, "Fecha", 7}},
        {16, {98, 41, "Motivo", 7}},
        {17, {2, 47, "Total registros: 0", 7}},
        {18, {40, 47, "Total a pagar: ", 7}},
        {19, {40, 56, kLine, 7}},
        {20, {40, 59, "Firma Banco", 7}},
        {21, {70, 56, kLine, 7}},
        {22, {70, 59, "Firma Cliente", 7}}}},
      {"2: one line, no details",
       R"({"printData": {"destinoPago": 2, "pagos": [{}]}})",
       Letter(),
       30,
       {{9, {2, 35, "Destino de pago: Pago por caja", 7}},
        {10, {2, 41, "Excedente por pagar", 8}},
        {11, {2, 44, "Fecha", 7}},
        {18, {2, 47, "", 7}},
        {24, {98, 47, "", 7}},
        {25, {2, 53, "Total registros: 1", 7}}}},
      {"the text 2 reads as 2",
       R"({"printData": {"destinoPago": "2"}})",
       Letter(),
       23,
       {{9, {2, 35, "Destino de pago: Pago por caja", 7}},
        {10, {2, 41, "Excedente por pagar", 8}}}},
      {"1: bank, product and account, even when empty",
       R"({"printData": {"destinoPago": 1}})",
       Letter(),
       26,
       {{9, {2, 35, "Destino de pago: Transferencia electrónica", 7}},
        {10, {2, 38, "Banco: ", 7}},
        {11, {2, 41, "Producto: ", 7}},
        {12, {2, 44, "Numero de cuenta: ", 7}},
        {13, {2, 50, "Excedente por pagar", 8}},
        {14, {2, 53, "Fecha", 7}},
        {21, {2, 59, "Total registros: 0", 7}}}},
      {"3: product, debt operation and debt amount",
       R"({"printData": {"destinoPago": 3, "productoDescripcion": "Tarjeta",
           "operacionDeuda": "D-9", "montoDeuda": 1000,
           "simboloMoneda": "$", "decimal": 2}})",
       Letter(),
       26,
       {{9, {2, 35, "Destino de pago: Pago producto", 7}},
        {10, {2, 38, "Producto: Tarjeta", 7}},
        {11, {2, 41, "Operación de deuda: D-9", 7}},
        {12, {2, 44, "Monto de deuda: $ 1.000,00", 7}},
        {13, {2, 50, "Excedente por pagar", 8}}}},
      {"any other value is not defined",
       R"({"printData": {"destinoPago": 7}})",
       Letter(),
       23,
       {{9, {2, 35, "Destino de pago: No definido", 7}},
        {10, {2, 41, "Excedente por pagar", 8}}}},
      {"negative values are not defined either",
       R"({"printData": {"destinoPago": -1}})",
       Letter(),
       23,
       {{9, {2, 35, "Destino de pago: No definido", 7}}}},
      {"margins move every block",
       R"({"printData": {"destinoPago": 2}})",
       Letter(5, 10),
       23,
       {{1, {7, 12, "Solicitud de pago de excedentes", 9}},
        {9, {7, 45, "Destino de pago: Pago por caja", 7}},
        {17, {103, 54, "Motivo", 7}},
        {23, {75, 72, "Firma Cliente", 7}}}},
  };
  // In the margins case, Letter(5, 10) shifts Firma Cliente from (70, 62) to (75, 72).
  testing::RunFormCases(SolicitudPagoBlocks, cases);
}

TEST(SolicitudPagoTest, PaymentRows) {
  // Twenty payments with destination 1 give 20 blocks up to the column titles, plus 18 rows of 7,
  // 2 totals and 4 signature blocks, 152 in all. The eighteenth row lands at 56 + 17 * 3 = 107,
  // and the totals at 113 still read 20. An element of pagos that is not a map takes no row but
  // still counts. Each payment uses its own decimal or symbol when it has one and the request's
  // otherwise, and an amount that is not a number prints empty.
  const FormCase cases[] = {
      {"eighteen of twenty payments print, all count",
       payments(20),
       Letter(),
       152,
       {{21, {2, 56, "", 7}},
        {22, {16, 56, "1", 7}},
        {141, {16, 107, "18", 7}},
        {147, {2, 113, "Total registros: 20", 7}},
        {152, {70, 125, "Firma Cliente", 7}}}},
      {"exactly eighteen payments",
       payments(18),
       Letter(),
       152,
       {{141, {16, 107, "18", 7}},
        {147, {2, 113, "Total registros: 18", 7}}}},
      {"an element that is not a map takes no row but counts",
       R"({"printData": {"pagos": [{"operacion": "A"}, "x",
                                    {"operacion": "B"}]}})",
       Letter(),
       36,
       {{18, {16, 44, "A", 7}},
        {25, {16, 47, "B", 7}},
        {31, {2, 53, "Total registros: 3", 7}}}},
      {"a payment's own decimals with the request's symbol",
       R"({"printData": {"simboloMoneda": "$", "decimal": 0, "pagos": [
             {"monto": 1500, "decimal": 2},
             {"monto": 1500, "simboloMoneda": "US$"},
             {"monto": "n/a"}]}})",
       Letter(),
       43,
       {{20, {52, 44, "$ 1.500,00", 7}},
        {27, {52, 47, "US$ 1.500", 7}},
        {34, {52, 50, "", 7}}}},
      {"payment texts are trimmed, dates reformatted",
       R"({"printData": {"pagos": [{"fechaIngreso": " 5/3/2024 ",
             "motivo": "  Cierre  ", "descripcionOrigen": null}]}})",
       Letter(),
       29,
       {{17, {2, 44, "5/3/2024", 7}},
        {19, {30, 44, "", 7}},
        {23, {98, 44, "Cierre", 7}}}},
      {"pagos that is not a list",
       R"({"printData": {"pagos": {"monto": 1}, "montoTotal": "abc"}})",
       Letter(),
       22,
       {{17, {2, 47, "Total registros: 0", 7}},
        {18, {40, 47, "Total a pagar: ", 7}}}},
  };
  // A date in neither tested shape is only trimmed, so 5/3/2024 stays as it is, and a null field
  // prints empty. When pagos is not a list the count is 0, and a textual montoTotal leaves the
  // total empty.
  testing::RunFormCases(SolicitudPagoBlocks, cases);
}

TEST(SolicitudPagoTest, HeadAndFooter) {
  // Only the first folioInfo element is read: when it is not a map the folio stays empty, even
  // though the second element is a map. The RUT needs both rutx and dvx, with the check digit
  // printed upper-case. footerText is read only at the top level and adds one block 21 rows below
  // the totals, at 68 when the totals sit at 47.
  const FormCase cases[] = {
      {"folio and executive from the first folio record",
       R"({"printData": {"folioInfo": [{"folio": 778,
             "descripcionUsuario": "EJEC01"}, {"folio": 999}]}})",
       Letter(),
       22,
       {{3, {2, 11, "N° folio: 778", 7}}, {4, {2, 14, "Ejecutivo: EJEC01", 7}}}},
      {"a first folio element that is not a map",
       R"({"printData": {"folioInfo": ["x", {"folio": 1}]}})",
       Letter(),
       22,
       {{3, {2, 11, "N° folio: ", 7}}}},
      {"check digit upper-cased",
       R"({"printData": {"userInfo": {"rutx": "12345678", "dvx": "k"}}})",
       Letter(),
       22,
       {{6, {2, 23, "Rut cliente: 12.345.678-K", 7}}}},
      {"no RUT without its check digit",
       R"({"printData": {"userInfo": {"rutx": "12345678"}}})",
       Letter(),
       22,
       {{6, {2, 23, "Rut cliente: ", 7}}}},
      {"a missing surname leaves its space",
       R"({"printData": {"userInfo": {"nombres": "NOMBRE",
             "apellidoMaterno": "MATERNO"}}})",
       Letter(),
       22,
       {{7, {2, 26, "Nombre cliente: NOMBRE  MATERNO", 7}}}},
      {"the footer is trimmed and printed below the signatures",
       R"({"footerText": "  Documento válido sin enmiendas  "})",
       Letter(),
       23,
       {{23, {2, 68, "Documento válido sin enmiendas", 7}}}},
      {"a footer inside printData is not read",
       R"({"printData": {"footerText": "no"}})",
       Letter(),
       22,
       {{22, {70, 59, "Firma Cliente", 7}}}},
  };
  // A missing surname still leaves its separating space, so two spaces appear between NOMBRE and
  // MATERNO.
  testing::RunFormCases(SolicitudPagoBlocks, cases);
}

}  // namespace
}  // namespace ferrolo::templates::excedente
