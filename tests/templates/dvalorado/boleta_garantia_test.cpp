/*
 * Tests BoletaGarantiaBlocks, which turns guarantee-slip job data and a printer config into
 * positioned text blocks. The output has two receipt areas that repeat the same fields, a lower
 * area with the payable terms and the parties' details, and the observation wrapped into each of
 * the three areas. WholeBoleta compares the complete block list. The other tests run FormCase
 * tables through RunFormCases, each giving a total block count and some blocks numbered from 1.
 * Margins shift every block, and centred titles depend on the configured grid width.
 */
#include "templates/dvalorado/boleta_garantia.h"

#include <gtest/gtest.h>

#include "templates/form_cases.h"

namespace ferrolo::templates::dvalorado {
namespace {

using testing::FormCase;
using testing::Json;
using testing::Letter;

// rutTomador is a number and rutBeneficiario an already dotted string; both print as dotted RUTs
// with an upper-case check digit.
constexpr char kBoleta[] = R"({
  "folio": "0012345",
  "numeroDeOperacion": 1234567,
  "ciudad": "Santiago",
  "razonSocialTomador": "Constructora Andes SpA",
  "razonSocialBeneficiario": "Municipalidad de Ñuñoa",
  "sucursalNombre": "Providencia",
  "observacion": "Para garantizar el fiel cumplimiento del contrato de construcción de la sede vecinal de la Villa Los Aromos, licitación pública 2024-17",
  "simboloMoneda": "$",
  "decimal": "0",
  "tipoEntrega": 1,
  "fechaEmision": "2024-03-05",
  "fechaVencimiento": "05/09/2024",
  "monto": 2500000,
  "rutTomador": 76543210, "dvTomador": "k",
  "rutBeneficiario": "69.070.400", "dvBeneficiario": "5"
})";

TEST(BoletaGarantiaTest, WholeBoleta) {
  const std::string amount =
      "$ 2.500.000 (dos millones de quinientos  mil PESOS CHILENOS)";
  // The 27 fixed blocks come first, then the observation lines. There are two in each receipt, at
  // rows 58/60 and 129/131, and two in the lower area at 179/181, where the narrower width breaks
  // the text earlier.
  const common::Blocks want = {
      {104, 3, "0012345", 10},
      {54, 15, "COMPROBANTE DE EMISION", 10},
      {10, 20, "Tipo Documento: BOLETA DE GARANTIA PAGADERA A LA VISTA", 8},
      {10, 27, "Numero de operación: 1234567", 8},
      {10, 33, "Fecha de emisión: Santiago, 5 de MARZO de 2024", 8},
      {10, 40, "Tomador: Constructora Andes SpA Rut N° 76.543.210-K", 8},
      {10, 46, "Beneficiario: Municipalidad de Ñuñoa Rut N° 69.070.400-5", 8},
      {10, 52, "Monto: " + amount, 8},
      {104, 77, "0012345", 10},
      {54, 87, "COMPROBANTE DE EMISION", 10},
      {10, 92, "Tipo Documento: BOLETA DE GARANTIA PAGADERA A LA VISTA", 8},
      {10, 99, "Numero de operación: 1234567", 8},
      {10, 105, "Fecha de emisión: Santiago, 5 de MARZO de 2024", 8},
      {10, 111, "Tomador: Constructora Andes SpA Rut N° 76.543.210-K", 8},
      {10, 117, "Beneficiario: Municipalidad de Ñuñoa Rut N° 69.070.400-5", 8},
      {10, 123, "Monto: " + amount, 8},
      {63, 154, "PAGADERA A LA VISTA", 10},
      {95, 150, "Santiago, 5 de MARZO de 2024", 8},
      {100, 158, "Sucursal: Providencia", 7},
      {56, 165, "Constructora Andes SpA", 7},
      {42, 168, "Municipalidad de Ñuñoa", 7},
      {33, 171, "69.070.400-5", 7},
      {38, 174, amount, 7},
      {45, 197, "Constructora Andes SpA", 7},
      {44, 200, "76.543.210-K", 7},
      {51, 204, "5 de SEPTIEMBRE de 2024", 7},
      {30, 210, "1234567", 7},
      {10, 58,
       "Referencia: Para garantizar el fiel cumplimiento del contrato de "
       "construcción de la sede vecinal de la Villa Los",
       8},
      {10, 60, "Aromos, licitación pública 2024-17", 8},
      {10, 129,
       "Referencia: Para garantizar el fiel cumplimiento del contrato de "
       "construcción de la sede vecinal de la Villa Los",
       8},
      {10, 131, "Aromos, licitación pública 2024-17", 8},
      {45, 179,
       "Para garantizar el fiel cumplimiento del contrato de construcción de "
       "la sede vecinal",
       7},
      {45, 181, "de la Villa Los Aromos, licitación pública 2024-17", 7},
  };
  EXPECT_EQ(BoletaGarantiaBlocks(Json(kBoleta), Letter()), want);
}

// The payable terms end rows 3, 11 and 17; row 17 is centred on its length.
TEST(BoletaGarantiaTest, PayableVariants) {
  constexpr char kVista[] = "Tipo Documento: BOLETA DE GARANTIA PAGADERA A LA VISTA";
  constexpr char kPlazo[] =
      "Tipo Documento: BOLETA DE GARANTIA PAGADERA A PLAZO (AVISO PREVIO 30 "
      "DIAS)";
  // An unrecognised tipoEntrega leaves nothing after "PAGADERA A ".
  constexpr char kNone[] = "Tipo Documento: BOLETA DE GARANTIA PAGADERA A ";
  // The number 1 and the text "1" both mean payable on sight, while " 1" with a leading blank is
  // not recognised. Row 17 moves left by half of each extra character: 11 characters sit at 67, 19
  // at 63 and 39 at 53.
  const FormCase cases[] = {
      {"number 1", R"({"tipoEntrega": 1})", Letter(), 30,
       {{3, {10, 20, kVista, 8}},
        {11, {10, 92, kVista, 8}},
        {17, {63, 154, "PAGADERA A LA VISTA", 10}}}},
      {"text 1", R"({"tipoEntrega": "1"})", Letter(), 30,
       {{3, {10, 20, kVista, 8}}, {17, {63, 154, "PAGADERA A LA VISTA", 10}}}},
      {"2", R"({"tipoEntrega": 2})", Letter(), 30,
       {{3, {10, 20, kPlazo, 8}},
        {11, {10, 92, kPlazo, 8}},
        {17, {53, 154, "PAGADERA A PLAZO (AVISO PREVIO 30 DIAS)", 10}}}},
      {"3", R"({"tipoEntrega": 3})", Letter(), 30,
       {{3, {10, 20, kNone, 8}}, {17, {67, 154, "PAGADERA A ", 10}}}},
      {"blank before the digit", R"({"tipoEntrega": " 1"})", Letter(), 30,
       {{3, {10, 20, kNone, 8}}, {17, {67, 154, "PAGADERA A ", 10}}}},
      {"missing", "{}", Letter(), 30,
       {{3, {10, 20, kNone, 8}},
        {11, {10, 92, kNone, 8}},
        {17, {67, 154, "PAGADERA A ", 10}}}},
  };
  testing::RunFormCases(BoletaGarantiaBlocks, cases);
}

// Titles centre between the margins: "COMPROBANTE DE EMISION" has 22 characters, so it sits at
// (130 − 22) / 2 = 54 with no margins. A right margin of 10 puts it at (120 − 22) / 2 = 49, and
// one of 100 at (30 − 22) / 2 = 4.
TEST(BoletaGarantiaTest, Cases) {
  // A count of 30 is the 27 fixed blocks plus one observation line in each area. Empty fields keep
  // their labels and separators, as in "Fecha de emisión: , ". montoTexto replaces the generated
  // words, and decimal 2 prints the amount with dotted thousands and two decimals after a comma.
  // "2.0" is not taken as a decimal count, so 1500 prints as "1.500" with PESOS CHILENOS words.
  const FormCase cases[] = {
      {"empty data: every fixed block and one empty observation line",
       "{}",
       Letter(),
       30,
       {{1, {104, 3, "", 10}},
        {4, {10, 27, "Numero de operación: ", 8}},
        {5, {10, 33, "Fecha de emisión: , ", 8}},
        {6, {10, 40, "Tomador:  Rut N° ", 8}},
        {8, {10, 52, "Monto: ", 8}},
        {18, {95, 150, ", ", 8}},
        {19, {100, 158, "Sucursal: ", 7}},
        {23, {38, 174, "", 7}},
        {27, {30, 210, "", 7}},
        {28, {10, 58, "Referencia: ", 8}},
        {29, {10, 129, "Referencia: ", 8}},
        {30, {45, 179, "", 7}}}},
      {"given words are used unchanged",
       R"({"monto": 1000, "decimal": 2, "simboloMoneda": "UF",
           "montoTexto": "quinientos pesos"})",
       Letter(),
       30,
       {{8, {10, 52, "Monto: UF 1.000,00 (quinientos pesos)", 8}},
        {23, {38, 174, "UF 1.000,00 (quinientos pesos)", 7}}}},
      {"words without an amount leave two blanks",
       R"({"montoTexto": "mil pesos"})",
       Letter(),
       30,
       {{8, {10, 52, "Monto:  (mil pesos)", 8}}}},
      {"words in the document's currency",
       R"({"monto": 1, "moneda": 999, "paridad": 998, "decimal": 4,
           "simboloMoneda": "UF"})",
       Letter(),
       30,
       {{8, {10, 52, "Monto: UF 1,0000 (un UNIDAD DE FOMENTO)", 8}}}},
      {"texts are not trimmed and null reads empty",
       R"({"folio": " 77 ", "numeroDeOperacion": null, "ciudad": " Arica"})",
       Letter(),
       30,
       {{1, {104, 3, " 77 ", 10}},
        {4, {10, 27, "Numero de operación: ", 8}},
        {9, {104, 77, " 77 ", 10}},
        {18, {95, 150, " Arica, ", 8}}}},
      {"decimal must be a whole number",
       R"({"monto": 1500, "decimal": "2.0"})",
       Letter(),
       30,
       {{23, {38, 174, "1.500 (mil quinientos PESOS CHILENOS)", 7}}}},
      {"due date written out, unreadable dates kept",
       R"({"fechaVencimiento": "15032024", "fechaEmision": "mañana",
           "ciudad": "Arica"})",
       Letter(),
       30,
       {{5, {10, 33, "Fecha de emisión: Arica, mañana", 8}},
        {26, {51, 204, "15 de MARZO de 2024", 7}}}},
      {"left and top margins move blocks and centring",
       R"({"tipoEntrega": 1, "observacion": "a"})",
       Letter(5, 2),
       30,
       {{1, {109, 5, "", 10}},
        {2, {56, 17, "COMPROBANTE DE EMISION", 10}},
        {10, {56, 89, "COMPROBANTE DE EMISION", 10}},
        {17, {66, 156, "PAGADERA A LA VISTA", 10}},
        {27, {35, 212, "", 7}},
        {28, {15, 60, "Referencia: a", 8}},
        {29, {15, 131, "Referencia: a", 8}},
        {30, {50, 181, "a", 7}}}},
      {"right margin narrows the centring",
       "{}",
       Letter(0, 0, 10),
       30,
       {{2, {49, 15, "COMPROBANTE DE EMISION", 10}},
        {17, {62, 154, "PAGADERA A ", 10}}}},
      {"texts wider than the space start at its left edge",
       R"({"tipoEntrega": 2})",
       Letter(0, 0, 100),
       30,
       {{2, {4, 15, "COMPROBANTE DE EMISION", 10}},
        {17, {16, 154, "PAGADERA A PLAZO (AVISO PREVIO 30 DIAS)", 10}}}},
      {"an unset grid width centres on 130 columns",
       "{}",
       [] {
         // An immediately called lambda copies the Letter config with GridColumns cleared, so the
         // case array can stay const; the title still lands at 54.
         printer::PrinterConfig c = Letter();
         c.GridColumns = 0;
         return c;
       }(),
       30,
       {{2, {54, 15, "COMPROBANTE DE EMISION", 10}},
        {17, {67, 154, "PAGADERA A ", 10}}}},
  };
  testing::RunFormCases(BoletaGarantiaBlocks, cases);
}

// The observation wraps to the columns between the margins, less 30 in the
// receipts and 45 in the lower area, and runs on without limit.
TEST(BoletaGarantiaTest, ObservationWidthsFollowTheMargins) {
  // One long observation, wrapped at word boundaries and never truncated.
  const char* kLong =
      R"({"observacion": "Para garantizar el fiel cumplimiento del contrato de construcción de la sede vecinal de la Villa Los Aromos, licitación pública 2024-17"})";
  // With margins of 10 on both sides, every block moves 10 columns right, and the count is 27 + 2
  // + 2 + 3 = 34. Each newline starts a new line and an empty line still yields an empty block.
  // Four lines in each area give 27 + 12 = 39, with each line two rows lower: 58 to 64 in the
  // first receipt and 179 to 185 below.
  const FormCase cases[] = {
      {"margins 10 and 10: widths 80 and 65",
       kLong,
       Letter(10, 0, 10),
       34,
       {{28, {20, 58,
              "Referencia: Para garantizar el fiel cumplimiento del contrato "
              "de construcción de la sede",
              8}},
        {29, {20, 60,
              "vecinal de la Villa Los Aromos, licitación pública 2024-17", 8}},
        {32, {55, 179,
              "Para garantizar el fiel cumplimiento del contrato de "
              "construcción",
              7}},
        {33, {55, 181,
              "de la sede vecinal de la Villa Los Aromos, licitación pública",
              7}},
        {34, {55, 183, "2024-17", 7}}}},
      {"line breaks are kept and runs grow downwards",
       R"({"observacion": "uno\ndos\n\ntres"})",
       Letter(),
       39,
       {{28, {10, 58, "Referencia: uno", 8}},
        {31, {10, 64, "tres", 8}},
        {32, {10, 129, "Referencia: uno", 8}},
        {36, {45, 179, "uno", 7}},
        {38, {45, 183, "", 7}},
        {39, {45, 185, "tres", 7}}}},
  };
  testing::RunFormCases(BoletaGarantiaBlocks, cases);
}

}  // namespace
}  // namespace ferrolo::templates::dvalorado
