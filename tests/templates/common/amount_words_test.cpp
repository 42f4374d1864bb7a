/*
 * Table tests for the Spanish number-to-words helpers: millones and its lower levels, then
 * AmountToWords with a currency code and AmountToWordsDesc with a free description. The expected
 * strings pin exact spacing, including the double space that follows a whole hundred such as
 * doscientos before mil or millones.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "templates/common/boleta_utils.h"

namespace ferrolo::templates::common {
namespace {

// Decodes JSON so numbers arrive as the decoder gives them. A decode failure is recorded as a test
// failure, and an empty JobData is returned so the remaining cases still run.
JobData J(std::string_view json) {
  auto d = DecodeJobData(json);
  EXPECT_TRUE(d.has_value()) << json;
  return d ? *d : JobData();
}

// Above the thousands the long scale is used: millones, then billones at 10^12 and trillones at
// 10^18, each followed by "de", up to the int64 maximum. Zero and -5 give an empty string, while
// -15 gives the out-of-range text.
TEST(MillonesTest, Words) {
  const struct {
    std::int64_t n;
    const char* want;
  } cases[] = {
      {1, "un"},
      {16, "dieciseis"},
      {21, "veintiun"},
      {31, "treinta y un"},
      {99, "noventa y nueve"},
      {100, "cien"},
      {101, "ciento un"},
      {116, "ciento dieciseis"},
      {200, "doscientos"},
      {555, "quinientos cincuenta y cinco"},
      {1000, "mil"},
      {1001, "mil un"},
      {2000, "dos mil"},
      {21000, "veintiun mil"},
      {100000, "cien mil"},
      {101000, "ciento un mil"},
      {200000, "doscientos  mil"},
      {250500, "doscientos cincuenta mil quinientos"},
      {1000000, "un millón de"},
      {1000001, "un millón de un"},
      {1500000, "un millón de quinientos  mil"},
      {2000000, "dos millones de"},
      {2500000, "dos millones de quinientos  mil"},
      {3000000, "tres millones de"},
      {21000000, "veintiun millones de"},
      {500000000, "quinientos  millones de"},
      {1000000000, "mil millones de"},
      {1500000000, "mil quinientos millones de"},
      {2000000000, "dos mil millones de"},
      {999999999999,
       "novecientos noventa y nueve mil novecientos noventa y nueve millones "
       "de novecientos noventa y nueve mil novecientos noventa y nueve"},
      // The long scale above the millions.
      {1000000000000, "un billón de"},
      {1000000000001, "un billón de un"},
      {2000000000005, "dos billones de cinco"},
      {2500000000000, "dos billones de quinientos  mil millones de"},
      {200000000000000, "doscientos  billones de"},
      {1000000000000000000, "un trillón de"},
      {std::numeric_limits<std::int64_t>::max(),
       "nueve trillones de doscientos veintitres mil trescientos setenta y "
       "dos billones de treinta y seis mil ochocientos cincuenta y cuatro "
       "millones de setecientos setenta y cinco mil ochocientos siete"},
      {0, ""},
      {-5, ""},
      {-15, "Número fuera de rango"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(millones(c.n), c.want);
  }
}

TEST(EngineTest, Levels) {
  // decenas covers up to 99, and centenas(1234) is expected to give only the tens words. seccion
  // returns empty when the value is below the divisor or the divisor is zero.
  EXPECT_EQ(decenas(15), "quince");
  EXPECT_EQ(decenas(20), "veinte");
  EXPECT_EQ(decenas(100), "Número fuera de rango");
  EXPECT_EQ(centenas(200), "doscientos ");
  EXPECT_EQ(centenas(1234), "treinta y cuatro");
  EXPECT_EQ(miles(5), "cinco");
  EXPECT_EQ(miles(200000), "doscientos  mil");
  EXPECT_EQ(seccion(1000, 1000, "mil", "mil"), "mil");
  EXPECT_EQ(seccion(999, 1000, "mil", "mil"), "");
  EXPECT_EQ(seccion(5, 0, "a", "b"), "");
}

// Text amounts group thousands with dots ("150.000" is 150000). JSON numbers lose their fraction
// toward negative infinity, so 1.5 reads as un and -0.5 as menos un. The currency code is trimmed
// and matched in any case. Exactly one unit takes the singular name, an unknown code gives the
// words alone, and unparseable or out-of-range amounts give an empty string.
TEST(AmountToWordsTest, Calls) {
  const struct {
    const char* name;
    JobData amount;
    const char* code;
    std::string want;
  } cases[] = {
      {"two spaces kept", J("2500000"), "CLP",
       "dos millones de quinientos  mil PESOS CHILENOS"},
      {"group word last", J("3000000"), "CLP",
       "tres millones de PESOS CHILENOS"},
      {"singular", J("1"), "UF", "un UNIDAD DE FOMENTO"},
      {"one and a half is singular", J("1.5"), "USD", "un DÓLAR AMERICANO"},
      {"below one", J("0.75"), "USD", "cero DÓLARES AMERICANOS"},
      {"chilean text, lower-case code", JobData("150.000"), "clp",
       "ciento cincuenta mil PESOS CHILENOS"},
      {"padded code", J("2"), " uf ", "dos UNIDADES DE FOMENTO"},
      {"million text", JobData("$ 1.000.000"), "CLP",
       "un millón de PESOS CHILENOS"},
      {"unknown code", J("1000"), "EUR", "mil"},
      {"zero unknown code", J("0"), "EUR", "cero"},
      {"fraction dropped", J("1234.99"), "CLP",
       "mil doscientos treinta y cuatro PESOS CHILENOS"},
      {"letters", JobData("abc"), "CLP", ""},
      {"decimal comma", JobData("1,5"), "CLP", ""},
      {"negative", J("-2500"), "CLP", "menos dos mil quinientos PESOS CHILENOS"},
      {"negative fraction rounds down", J("-0.5"), "CLP",
       "menos un PESOS CHILENOS"},
      {"billones", J("2e12"), "CLP", "dos billones de PESOS CHILENOS"},
      {"smallest 64-bit", JobData(std::numeric_limits<std::int64_t>::min()),
       "",
       "menos nueve trillones de doscientos veintitres mil trescientos "
       "setenta y dos billones de treinta y seis mil ochocientos cincuenta y "
       "cuatro millones de setecientos setenta y cinco mil ochocientos ocho"},
      {"beyond 64 bits", J("1e19"), "CLP", ""},
      {"infinity", JobData(std::numeric_limits<double>::infinity()), "CLP",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AmountToWords(c.amount, c.code), c.want);
  }
}

// The description is appended after trimming, including no-break spaces; "<nil>" and an empty
// description add nothing.
TEST(AmountToWordsDescTest, Calls) {
  const struct {
    const char* name;
    JobData amount;
    const char* description;
    std::string want;
  } cases[] = {
      {"with description", J("21000"), "pesos", "veintiun mil pesos"},
      {"zero", J("0"), "", "cero"},
      {"below one", J("0.4"), "pesos", "cero pesos"},
      {"description trimmed", J("2"), " \u00a0UF\t", "dos UF"},
      {"nil description", J("2"), "<nil>", "dos"},
      {"no amount", JobData("x"), "pesos", ""},
      {"negative", J("-1"), "", "menos un"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AmountToWordsDesc(c.amount, c.description), c.want);
  }
  // In text "." groups thousands.
  EXPECT_EQ(amountToWordsPlain(JobData("1234.99")),
            "ciento veintitres mil cuatrocientos noventa y nueve");
  // As a JSON number the same digits lose their fraction and read as 1234.
  EXPECT_EQ(amountToWordsPlain(J("1234.99")),
            "mil doscientos treinta y cuatro");
  EXPECT_EQ(amountToWordsPlain(JobData("1.234")),
            "mil doscientos treinta y cuatro");
}

}  // namespace
}  // namespace ferrolo::templates::common
