/*
 * Checks the block list the generic print form builds from job data on the Letter grid, first for
 * a whole nested request and a whole flat one, then through a table of cases run by RunFormCases.
 * The cases fix where each field is looked up: printData first for most fields, the top level for
 * the document type and the branch. They also fix which blocks are dropped or replaced by a dash
 * when data is missing, how amounts, dates and RUTs are formatted, and that margins shift every
 * block.
 */
#include "templates/dvalorado/generic_print.h"

#include <gtest/gtest.h>

#include "templates/form_cases.h"

namespace ferrolo::templates::dvalorado {
namespace {

using testing::FormCase;
using testing::Json;
using testing::Letter;

// Most fields sit under printData, while documentType and the branch (ejecutivoConectado.sucursal)
// stay at the top level; the date carries a time and an offset, yet only the day, month and year
// reach the page, as 05/03/2024.
constexpr char kNested[] = R"({
  "documentType": "VALE VISTA",
  "ejecutivoConectado": {"sucursal": "Concepción"},
  "printData": {
    "serie": "A-001",
    "fechaEmision": "2024-03-05T10:30:00-03:00",
    "razonSocial": "Comercial del Sur Ltda.",
    "simboloMoneda": "$",
    "decimal": 0,
    "monto": 1500000,
    "razonSocialTomador": "Inversiones Bío Bío S.A.",
    "observacion": "Pago de factura 4512",
    "rutBeneficiario": "77.123.456", "dvBeneficiario": "k",
    "rutTomador": 96543210, "dvTomador": "3",
    "moneda": 999, "paridad": 1
  }
})";

// The same document with every field at the top level.
constexpr char kFlat[] = R"({
  "documentType": "VALE VISTA",
  "ejecutivoConectado": {"sucursal": "Concepción"},
  "serie": "A-001",
  "fechaEmision": "2024-03-05T10:30:00-03:00",
  "razonSocial": "Comercial del Sur Ltda.",
  "simboloMoneda": "$",
  "decimal": 0,
  "monto": 1500000,
  "razonSocialTomador": "Inversiones Bío Bío S.A.",
  "observacion": "Pago de factura 4512",
  "rutBeneficiario": "77.123.456", "dvBeneficiario": "k",
  "rutTomador": 96543210, "dvTomador": "3",
  "moneda": 999, "paridad": 1
})";

TEST(GenericPrintTest, WholeDocument) {
  // Sixteen blocks in columns at X 2, 44 and 92, with rows four apart from Y 8; only the title
  // sits at X 0 with size 9. Amounts get dot thousands separators (1500000 prints as 1.500.000),
  // the check digit k prints upper-case, and the numeric rutTomador 96543210 is grouped the same
  // way as the textual RUT.
  const common::Blocks want = {
      {0, 2, "VALE VISTA", 9},
      {2, 8, "Serie: A-001", 7},
      {44, 8, "Banco Avelcor", 7},
      {92, 8, "$ 1.500.000", 7},
      {2, 12, "Sucursal: Concepción", 7},
      {44, 12, "Fecha 05/03/2024", 7},
      {2, 16, "El Banco Avelcor pagará a:", 7},
      {44, 16, "Comercial del Sur Ltda.", 7},
      {92, 16, "77.123.456-K", 7},
      {2, 20, "La Cantidad de:", 7},
      {44, 20, "$ 1.500.000 (un millón de quinientos  mil PESOS CHILENOS)", 7},
      {2, 24, "Solicitada por:", 7},
      {44, 24, "Inversiones Bío Bío S.A.", 7},
      {92, 24, "96.543.210-3", 7},
      {2, 28, "Para responder a:", 7},
      {44, 28, "Pago de factura 4512", 7},
  };
  // Both shapes must give identical lists, so each field is found whether it sits in printData or
  // at the top level.
  EXPECT_EQ(GenericPrintBlocks(Json(kNested), Letter()), want);
  EXPECT_EQ(GenericPrintBlocks(Json(kFlat), Letter()), want);
}

TEST(GenericPrintTest, Cases) {
  // With {} the title, the amount, the beneficiary's name, the amount in words and the observation
  // are dropped, leaving 11 blocks, while the RUTs and the taker's name print a dash. With no
  // symbol an amount prints bare, as 7. The symbol falls back to the top level, but the currency
  // words come from printData whenever it is a map, so US$ 2 reads dos PESOS CHILENOS. A
  // printData.decimal of 0 counts as absent, so the top-level 2 applies and 1 prints as 1,00. A
  // RUT with no check digit prints without a hyphen.
  const FormCase cases[] = {
      {"empty data: labels, the fixed value and dashes",
       "{}",
       Letter(),
       11,
       {{1, {2, 8, "Serie: ", 7}},
        {2, {44, 8, "Banco Avelcor", 7}},
        {3, {2, 12, "Sucursal: ", 7}},
        {4, {44, 12, "Fecha ", 7}},
        {5, {2, 16, "El Banco Avelcor pagará a:", 7}},
        {6, {92, 16, "-", 7}},
        {7, {2, 20, "La Cantidad de:", 7}},
        {8, {2, 24, "Solicitada por:", 7}},
        {9, {44, 24, "-", 7}},
        {10, {92, 24, "-", 7}},
        {11, {2, 28, "Para responder a:", 7}}}},
      {"printData wins over the top level",
       R"({"serie": "TOP", "razonSocial": "Top", "monto": 5,
           "printData": {"serie": "PD", "razonSocial": "Dentro",
                         "monto": 7}})",
       Letter(),
       14,
       {{1, {2, 8, "Serie: PD", 7}},
        {3, {92, 8, "7", 7}},
        {7, {44, 16, "Dentro", 7}},
        {10, {44, 20, "7 (siete PESOS CHILENOS)", 7}}}},
      {"top-level document type wins over printData",
       R"({"document_type": "CHEQUE", "printData": {"documentType": "VALE"}})",
       Letter(),
       12,
       {{1, {0, 2, "CHEQUE", 9}}}},
      {"document type from printData",
       R"({"printData": {"documentType": "VALE"}})",
       Letter(),
       12,
       {{1, {0, 2, "VALE", 9}}, {2, {2, 8, "Serie: ", 7}}}},
      {"branch is never read from printData",
       R"({"sucursal": "Temuco", "printData": {"sucursal": "Osorno"}})",
       Letter(),
       11,
       {{3, {2, 12, "Sucursal: Temuco", 7}}}},
      {"printData.decimal 0 falls back to decimal",
       R"({"decimal": 2, "printData": {"decimal": 0, "monto": 1}})",
       Letter(),
       13,
       {{3, {92, 8, "1,00", 7}}}},
      {"printData.decimal wins over decimal",
       R"({"decimal": 4, "printData": {"decimal": 2, "monto": 1}})",
       Letter(),
       13,
       {{3, {92, 8, "1,00", 7}}}},
      {"a RUT that formats as 0 prints a dash",
       R"({"rutBeneficiario": 0, "dvBeneficiario": "",
           "rutTomador": "7654321", "razonSocialTomador": "Ana"})",
       Letter(),
       11,
       {{6, {92, 16, "-", 7}},
        {9, {44, 24, "Ana", 7}},
        {10, {92, 24, "7.654.321", 7}}}},
      {"printData that is not a map: top level and its currency",
       R"({"printData": "x", "monto": 1000, "simboloMoneda": "US$"})",
       Letter(),
       13,
       {{3, {92, 8, "US$ 1.000", 7}},
        {9, {44, 20, "US$ 1.000 (mil DÓLARES AMERICANOS)", 7}}}},
      {"the currency record is printData when it is a map",
       R"({"simboloMoneda": "US$", "printData": {"monto": 2}})",
       Letter(),
       13,
       {{3, {92, 8, "US$ 2", 7}},
        {9, {44, 20, "US$ 2 (dos PESOS CHILENOS)", 7}}}},
      {"observation is one block however long",
       R"({"observacion": " Pago de la cuota 1 de 12 del contrato de arriendo del local comercial N° 4 "})",
       Letter(),
       12,
       {{12, {44, 28,
              "Pago de la cuota 1 de 12 del contrato de arriendo del local "
              "comercial N° 4",
              7}}}},
      {"margins move every block",
       R"({"documentType": "VALE", "monto": 3})",
       Letter(3, 4),
       14,
       {{1, {3, 6, "VALE", 9}},
        {2, {5, 12, "Serie: ", 7}},
        {4, {95, 12, "3", 7}},
        {14, {5, 32, "Para responder a:", 7}}}},
  };
  // Each case is checked for its total block count and for the listed blocks at their 1-based
  // positions; in the margins case Letter(3, 4) adds 3 to every X and 4 to every Y, so the title
  // moves from (0, 2) to (3, 6).
  testing::RunFormCases(GenericPrintBlocks, cases);
}

}  // namespace
}  // namespace ferrolo::templates::dvalorado
