/*
 * Table tests for the job-data helpers: text rendering of values, dotted-path lookup, integer and
 * float parsing from text or JSON numbers, thousands grouping, RUT and Chilean amount formatting,
 * and currency resolution. J decodes JSON so numbers arrive as doubles, and kAbsent stands for a
 * null or missing value. Many cases pin how the same digits differ between text, where a dot
 * groups thousands, and JSON numbers.
 */
#include "templates/common/boleta_utils.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace ferrolo::templates::common {
namespace {

// Job data as the decoder gives it (every number a double).
JobData J(std::string_view json) {
  // A decode failure fails the test and yields an empty JobData, so later cases still run.
  auto d = DecodeJobData(json);
  EXPECT_TRUE(d.has_value()) << json;
  return d ? *d : JobData();
}

// A default JobData, used both as a null input and as the expected result of a missing path.
const JobData kAbsent;

TEST(TextFormTest, EachKind) {
  // Doubles print with the shortest digits that round-trip and stay plain from 1e-6 up to below
  // 1e21. Outside that range they use an exponent with a sign and at least two digits, so 1.5e-7
  // prints 1.5e-07 and 1e21 prints 1e+21. Numbers inside lists print with a fraction (1.0), and
  // null prints <nil>.
  const struct {
    const char* name;
    JobData value;
    std::string want;
  } cases[] = {
      {"null", kAbsent, "<nil>"},
      {"text kept untrimmed", JobData(" hola "), " hola "},
      {"true", JobData(true), "true"},
      {"false", JobData(false), "false"},
      {"computed integer", JobData(std::int64_t{-1234567}), "-1234567"},
      {"int64 min", JobData(std::numeric_limits<std::int64_t>::min()),
       "-9223372036854775808"},
      {"whole", J("123456"), "123456"},
      {"a million is plain", J("1000000"), "1000000"},
      {"folio", J("1234567"), "1234567"},
      {"fraction", J("1234567.5"), "1234567.5"},
      {"shortest digits", J("0.1"), "0.1"},
      {"small", J("0.0001"), "0.0001"},
      {"smallest plain", J("1e-6"), "0.000001"},
      {"1e-05", J("1e-05"), "0.00001"},
      {"below plain", J("1.5e-7"), "1.5e-07"},
      {"largest plain", J("123456789012345678901"), "123456789012345680000"},
      {"1e21 takes exponent", J("1e21"), "1e+21"},
      {"negative", J("-2.5"), "-2.5"},
      {"zero", J("0"), "0"},
      {"computed sum", JobData(0.1 + 0.2), "0.30000000000000004"},
      {"infinity", JobData(std::numeric_limits<double>::infinity()), "+Inf"},
      {"-infinity", JobData(-std::numeric_limits<double>::infinity()), "-Inf"},
      {"nan", JobData(std::nan("")), "NaN"},
      {"list", J(R"([1,"a",null])"), R"([1.0,"a",null])"},
      {"object", J(R"({"a":{"b":true}})"), R"({"a":{"b":true}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(textForm(c.value), c.want);
  }
}

TEST(LookupTest, PathsAndTexts) {
  // Paths split on dots and keys are case-sensitive. List indices are not followed, and a null
  // value counts as absent. "." splits into two empty keys and "" into one, which reaches the
  // inner and outer empty-key entries.
  const JobData data = J(R"({
    "printData": {"userInfo": {"rutx": "12345678"}, "pagos": [1]},
    "a": null, "b": {"c": null}, "": {"": "empty keys"},
    "t": "  hola  ", "nil": "<nil>", "f": false, "n": 123456, "m": 1000000,
    "nbsp": "\u00a0x\u00a0", "big": 12345678
  })");
  const struct {
    const char* path;
    JobData value;  // null for absent
    std::string text;
  } cases[] = {
      {"printData.userInfo.rutx", JobData("12345678"), "12345678"},
      {"printData.userInfo.rutx.x", kAbsent, ""},
      {"printData.pagos.0", kAbsent, ""},
      {"printData.pagos", J("[1]"), "[1.0]"},
      {"printData.nothing", kAbsent, ""},
      {"a.b", kAbsent, ""},
      {"a", kAbsent, ""},
      {"b.c", kAbsent, ""},
      {".", JobData("empty keys"), "empty keys"},
      {"", J(R"({"": "empty keys"})"), R"({"":"empty keys"})"},
      {"t", JobData("  hola  "), "hola"},
      {"nil", JobData("<nil>"), ""},
      {"f", JobData(false), "false"},
      {"n", J("123456"), "123456"},
      {"m", J("1000000"), "1000000"},
      {"big", J("12345678"), "12345678"},
      {"nbsp", JobData("\u00a0x\u00a0"), "x"},
      {"T", kAbsent, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(lookupPath(data, c.path), c.value);
    // lookupString trims ASCII and no-break spaces and maps "<nil>" to empty; false stays "false",
    // and a missing path gives an empty string.
    EXPECT_EQ(lookupString(data, c.path), c.text);
  }
  // A top-level list has no keys, so an index path finds nothing, and a null root finds nothing
  // either.
  EXPECT_EQ(lookupString(J("[1]"), "0"), "");
  EXPECT_EQ(lookupString(kAbsent, "x"), "");
}

TEST(ToIntDefaultTest, Cases) {
  // Text may have surrounding spaces, a plus sign, and a comma or dot as the decimal point, and it
  // rounds half away from zero: "2,5" gives 3 and "-2,5" gives -3. Non-numeric text, booleans,
  // null, hex, infinity and values outside int64 return the default, while a parsed 0 is kept.
  const struct {
    const char* name;
    JobData value;
    std::int64_t want;
  } cases[] = {
      {"digits", JobData("42"), 42},
      {"plus and spaces", JobData(" +7 "), 7},
      {"comma decimal", JobData("3,6"), 4},
      {"half away from zero", JobData("2,5"), 3},
      {"negative half", JobData("-2,5"), -3},
      {"dot is a decimal point", JobData("1.234"), 1},
      {"number 2.5", J("2.5"), 3},
      {"number -0.5", J("-0.5"), -1},
      {"million", J("1234567"), 1234567},
      {"computed", JobData(std::int64_t{-9}), -9},
      {"int64 max text", JobData("9223372036854775807"),
       std::numeric_limits<std::int64_t>::max()},
      {"zero is not the default", JobData("0"), 0},
      {"empty", JobData(""), 5},
      {"blank", JobData(" "), 5},
      {"letters", JobData("abc"), 5},
      {"true", JobData(true), 5},
      {"null", kAbsent, 5},
      {"beyond 64 bits", JobData("1e300"), 5},
      {"huge number", J("1e300"), 5},
      {"infinity text", JobData("inf"), 5},
      {"hexadecimal", JobData("0x10"), 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toIntDefault(c.value, 5), c.want);
  }
}

TEST(ToFloatTest, Cases) {
  const double nan = std::nan("");
  // Text is read with Chilean conventions: it is trimmed, spaces and a dollar sign are removed,
  // every dot groups thousands ("12.50" is 1250), and a comma makes it invalid. Exponents and a
  // plus sign are accepted; tabs, hex floats, inf, nan, overflowing text and non-numeric kinds
  // give NaN.
  const struct {
    const char* name;
    JobData value;
    double want;
  } cases[] = {
      {"null", kAbsent, nan},
      {"number", J("12.5"), 12.5},
      {"computed integer", JobData(std::int64_t{-3}), -3},
      {"chilean amount", JobData("$ 1.234.567"), 1234567},
      {"thousands dot", JobData("150.000"), 150000},
      {"negative", JobData("-3.000"), -3000},
      {"dot always groups", JobData("12.50"), 1250},
      {"comma rejected", JobData("12,5"), nan},
      {"chilean decimals rejected", JobData("1.234,56"), nan},
      {"letters", JobData("abc"), nan},
      {"boolean", JobData(true), nan},
      {"trimmed", JobData("  $ -1.500  "), -1500},
      {"inner spaces removed", JobData("1 000"), 1000},
      {"inner tab stays", JobData("1\t000"), nan},
      {"only symbols", JobData("$ ."), nan},
      {"exponent", JobData("1e3"), 1000},
      {"plus sign", JobData("+5"), 5},
      {"infinity text", JobData("inf"), nan},
      {"nan text", JobData("NaN"), nan},
      {"hexadecimal", JobData("0x1p3"), nan},
      {"out of range", JobData("1e400"), nan},
      {"list", J("[1]"), nan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double got = ToFloat(c.value);
    // NaN never equals itself, so an expected NaN is checked with isnan.
    if (std::isnan(c.want)) {
      EXPECT_TRUE(std::isnan(got)) << got;
    } else {
      EXPECT_EQ(got, c.want);
    }
  }
}

TEST(ToIntStringTest, Cases) {
  // Text drops its dots and may end in a comma decimal that is rounded ("1.234,6" gives 1235),
  // while any other character, such as a check-digit dash, gives empty. JSON numbers mostly round
  // half away from zero (7654321.5 gives 7654322, -2.5 gives -3, -0.4 gives 0), but 1234.5 is
  // expected as 12345 with its point dropped. Non-finite values, booleans, null and "<nil>" give
  // empty.
  const struct {
    const char* name;
    JobData value;
    std::string want;
  } cases[] = {
      {"dotted text", JobData("12.345.678"), "12345678"},
      {"number", J("12345678"), "12345678"},
      {"number rounds", J("7654321.5"), "7654322"},
      {"fraction below a million drops its point", J("1234.5"), "12345"},
      {"tiny number rounds", J("1e-05"), "0"},
      {"computed negative", JobData(std::int64_t{-15}), "-15"},
      {"negative number", J("-2.5"), "-3"},
      {"comma decimal", JobData(" 1.234,6 "), "1235"},
      {"with check digit", JobData("12.345.678-9"), ""},
      {"null", kAbsent, ""},
      {"nil text", JobData("<nil>"), ""},
      {"only dots", JobData(" . "), ""},
      {"beyond 64 bits", J("1e21"), "1000000000000000000000"},
      {"small negative", J("-0.4"), "0"},
      {"infinity", JobData(std::numeric_limits<double>::infinity()), ""},
      {"boolean", JobData(true), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toIntString(c.value), c.want);
  }
}

TEST(ParseWholeIntTest, Cases) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // Only an optional sign followed by ASCII digits is accepted, with no spaces, points or second
  // sign. The full int64 range parses, including its minimum, and one past the maximum gives none.
  const struct {
    const char* text;
    std::optional<std::int64_t> want;
  } cases[] = {
      {"42", 42},
      {"+7", 7},
      {"-0012", -12},
      {"-9223372036854775808", kMin},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"+-5", std::nullopt},
      {" 5", std::nullopt},
      {"1.0", std::nullopt},
      {"١", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseWholeInt(c.text), c.want);
  }
}

TEST(FormatThousandsDotsTest, Cases) {
  // After trimming spaces, a dot goes every three digits from the right. Leading zeros and a minus
  // sign are kept, but a plus sign, an existing dot or any other character gives empty.
  const struct {
    const char* text;
    const char* want;
  } cases[] = {
      {"1234567", "1.234.567"}, {"123", "123"},       {"1000", "1.000"},
      {"-1234", "-1.234"},      {"0012345", "0.012.345"},
      {" 987654321 ", "987.654.321"},                 {"12a", ""},
      {"1.234", ""},            {"+5", ""},           {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatThousandsDots(c.text), c.want);
  }
}

TEST(FormatRUTTest, Cases) {
  // The number is grouped with dots, and the check digit follows a dash in upper case. An empty or
  // null check digit leaves just the number, a number that already has a dash gives empty, and
  // short numbers such as 1 get no dots.
  const struct {
    const char* name;
    JobData number;
    JobData dv;
    std::string want;
  } cases[] = {
      {"lower-case k", JobData("12345678"), JobData("k"), "12.345.678-K"},
      {"dotted", JobData("12.345.678"), JobData("9"), "12.345.678-9"},
      {"JSON number", J("12345678"), JobData("K"), "12.345.678-K"},
      {"seven digits", J("7654321"), JobData("k"), "7.654.321-K"},
      {"empty check digit", JobData("7654321"), JobData(""), "7.654.321"},
      {"null check digit", JobData("7654321"), kAbsent, "7.654.321"},
      {"absent number", kAbsent, JobData("5"), ""},
      {"number with dash", JobData("12345678-9"), JobData("9"), ""},
      {"check digit as number", JobData("1"), J("9"), "1-9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatRUT(c.number, c.dv), c.want);
  }
}

TEST(FormatAmountCLTest, Cases) {
  // Rounding is half to even on the exact binary value: 2.5 gives 2, 3.5 gives 4, 0.125 gives
  // 0,12, and 1.005, stored just below, gives 1,00. The comma is the decimal mark, negative
  // decimal counts act as 0, and the prefix is trimmed, dropped when it is "<nil>", and joined
  // with one space. Decimals are capped at 1074, which writes any double exactly, so 1 gives "1,"
  // plus 1074 digits.
  const struct {
    const char* name;
    JobData amount;
    const char* prefix;
    std::int64_t decimals;
    std::string want;
  } cases[] = {
      {"two decimals", J("1234567.5"), "$", 2, "$ 1.234.567,50"},
      {"half to even up", J("1234567.5"), "$", 0, "$ 1.234.568"},
      {"half to even down", J("1234566.5"), "", 0, "1.234.566"},
      {"rounds", J("1234.5678"), "", 2, "1.234,57"},
      {"negative", J("-1234.5"), "US$", 1, "US$ -1.234,5"},
      {"text amount", JobData("150.000"), "$", 0, "$ 150.000"},
      {"UF", J("2500"), "UF", 4, "UF 2.500,0000"},
      {"zero", J("0"), "$", 0, "$ 0"},
      {"negative decimals", J("1234"), "$", -3, "$ 1.234"},
      {"letters", JobData("abc"), "$", 2, ""},
      {"absent", kAbsent, "$", 2, ""},
      {"2.5", J("2.5"), "", 0, "2"},
      {"3.5", J("3.5"), "", 0, "4"},
      {"0.125", J("0.125"), "", 2, "0,12"},
      {"exact binary value", J("1.005"), "", 2, "1,00"},
      {"below one", J("0.5"), "", 1, "0,5"},
      {"million number", J("1234567"), "", 0, "1.234.567"},
      {"computed integer", JobData(std::int64_t{-1000}), "$", 0, "$ -1.000"},
      {"prefix trimmed", J("5"), " \u00a0$ ", 0, "$ 5"},
      {"nil prefix", J("5"), "<nil>", 0, "5"},
      {"infinity", JobData(std::numeric_limits<double>::infinity()), "$", 0,
       ""},
      {"largest double",
       JobData(std::numeric_limits<double>::max()), "", 0,
       formatThousandsDots(
           "17976931348623157081452742373170435679807056752584499659891747680"
           "31572607800285387605895586327668781715404589535143824642343213268"
           "89464182768467546703537516986049910576551282076245490090389328944"
           "07586850845513394230458323690322294816580855933212334827479782620"
           "4144723168738177180919299881250404026184124858368")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatAmountCL(c.amount, c.prefix, c.decimals), c.want);
  }
  // Decimals beyond those a double can hold are capped, not allocated.
  EXPECT_EQ(FormatAmountCL(J("1"), "", std::numeric_limits<std::int64_t>::max())
                .size(),
            2 + 1074);
}

TEST(ResolveCurrencyCodeTest, Cases) {
  // moneda 999 means UF only when paridad is 998, as a number or as text, and CLP otherwise;
  // moneda 13 means USD and outranks the symbol. Unknown or missing codes fall through to the text
  // fields, which are matched loosely ("Dólar americano", "U.F.", "US$"). Anything unmatched,
  // including a record that is not an object, gives CLP.
  const struct {
    const char* record;
    const char* want;
  } cases[] = {
      {R"({"moneda": 999, "paridad": 998})", "UF"},
      {R"({"moneda": 999, "paridad": 1})", "CLP"},
      {R"({"moneda": 999})", "CLP"},
      {R"({"moneda": 999.7, "paridad": "998"})", "UF"},
      {R"({"moneda": "13"})", "USD"},
      {R"({"moneda": 13, "simboloMoneda": "UF"})", "USD"},
      {R"({"moneda": 5, "codigoMoneda": "Dólar americano"})", "USD"},
      {R"({"currency": "EUR", "descMoneda": "Peso chileno"})", "CLP"},
      {R"({"currency": "", "codMoneda": "DÓLARES"})", "USD"},
      {R"({"tipoMoneda": "uf"})", "UF"},
      {R"({"tipoMoneda": null, "descMoneda": "pesos chilenos"})", "CLP"},
      {R"({"simboloMoneda": "U.F."})", "UF"},
      {R"({"simboloMoneda": "U F"})", "UF"},
      {R"({"simboloMoneda": "US$"})", "USD"},
      {R"({"simboloMoneda": "$"})", "CLP"},
      {R"({})", "CLP"},
      {R"([])", "CLP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(ResolveCurrencyCode(J(c.record)), c.want);
  }
}

}  // namespace
}  // namespace ferrolo::templates::common
