/*
 * Turns loosely typed job data into the texts printed on forms: values found by dotted paths,
 * numbers read from free-form text, RUTs, amounts in the Chilean style and currency codes.
 * textForm is the base for every reader. valueText trims its result and blanks the null marker.
 * The number readers check text against the strict isDecimalNumber grammar before from_chars
 * parses it. Digits are produced by std::to_chars, either as shortest round-trip scientific output
 * or as fixed output to an exact count of decimals.
 */
#include "templates/common/boleta_utils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/text.h"

namespace ferrolo::templates::common {
namespace {

// The text textForm gives for null and for kinds with no text form. valueText turns it back into
// "".
constexpr std::string_view kNil = "<nil>";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Past this many decimals every digit of a double is a trailing zero; the
// cap keeps a wild `decimals` argument from asking for gigabytes of text.
constexpr std::int64_t kMaxDecimals = 1074;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Returns true for an empty view, so callers that need at least one digit must check for emptiness
// themselves.
bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), isDigit);
}

std::string trimmed(std::string_view s) {
  return std::string(text::TrimSpace(s));
}

std::string without(std::string_view s, std::string_view drop) {
  std::string out;
  for (char c : s) {
    if (drop.find(c) == std::string_view::npos) out += c;
  }
  return out;
}

std::string commasToDots(std::string s) {
  std::replace(s.begin(), s.end(), ',', '.');
  return s;
}

// Shortest round-trip digits of a finite v, without sign or point, and the
// decimal exponent of the first one.
std::pair<std::string, int> shortestDigits(double v) {
  // 64 characters hold any double in scientific form, whose longest is about 24 characters, so
  // to_chars cannot run out of room.
  std::array<char, 64> buf;
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(),
                                 std::fabs(v), std::chars_format::scientific);
  const std::string_view sci(buf.data(), res.ptr);
  const std::size_t e = sci.find('e');
  // For example, 1234.5 prints as "1.2345e+03", which gives the digits "12345" and the exponent 3.
  std::string digits = without(sci.substr(0, e), ".");
  int exponent = 0;
  const std::string_view exp = sci.substr(e + 1);
  // from_chars rejects a leading '+', so it is skipped, while a '-' is parsed normally.
  std::from_chars(exp.data() + (exp.front() == '+'), exp.data() + exp.size(),
                  exponent);
  return {std::move(digits), exponent};
}

// Plain decimal notation for magnitudes from 1e-6 up to 1e21 (so that a
// folio sent as 1234567 prints "1234567"), exponent notation outside.
std::string floatText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  const double mag = std::fabs(v);
  std::array<char, 64> buf;
  // Zero takes the plain path and prints "0", or "-0" when its sign bit is set.
  if (mag != 0 && (mag < 1e-6 || mag >= 1e21)) {
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v,
                                   std::chars_format::scientific);
    return std::string(buf.data(), res.ptr);
  }
  auto [digits, exponent] = shortestDigits(v);
  std::string out = std::signbit(v) ? "-" : "";
  if (exponent < 0) {
    // For 1.5e-5 the digits are "15" and the exponent is -5, giving "0." + "0000" + "15" =
    // "0.000015".
    out += "0." + std::string(-exponent - 1, '0') + digits;
  } else if (digits.size() <= std::size_t(exponent) + 1) {
    // For 1234567 the digit count equals exponent + 1, so no zeros are added. For 1.2e10 the
    // digits "12" get nine zeros.
    out += digits + std::string(exponent + 1 - digits.size(), '0');
  } else {
    // For 1234.5 the result is "1234" + "." + "5".
    out += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  }
  return out;
}

// An optional sign, digits with an optional "." and fraction, and an
// optional exponent; nothing else (no "inf", "nan" or hexadecimal).
bool isDecimalNumber(std::string_view s) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    return i - from;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // At least one digit is required before or after the point. "." and "-" alone are rejected,
  // while ".5" and "5." pass.
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // An exponent marker must be followed by digits, so "1e" and "1e+" fail.
    if (digits() == 0) return false;
  }
  return i == s.size();
}

// The text read as a floating-point number; none when it is not one or is
// out of the double range.
std::optional<double> parseFloat(std::string_view s) {
  if (!isDecimalNumber(s)) return std::nullopt;
  // The grammar accepts '+', but from_chars does not, so the sign is dropped first.
  if (s.front() == '+') s.remove_prefix(1);
  double v = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars reports result_out_of_range for text beyond the double range, such as "1e400",
  // which then yields none.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
    return std::nullopt;
  }
  return v;
}

// Halves away from zero; none outside the 64-bit range.
std::optional<std::int64_t> roundToInt(double v) {
  const double r = std::round(v);
  if (!(r >= -0x1p63 && r < 0x1p63)) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

// Decimal digits of v rounded halves away from zero; exact for any finite
// double, so numbers beyond the 64-bit range still print their digits.
std::string roundedDigits(double v) {
  if (!std::isfinite(v)) return "";
  // 400 characters hold the 309 integer digits of the largest double, together with its sign.
  std::array<char, 400> buf;
  // std::round sends halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  const double r = std::round(v) + 0.0;  // -0 prints as 0
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), r,
                                 std::chars_format::fixed, 0);
  return std::string(buf.data(), res.ptr);
}

// Fixed point with `decimals` digits, correctly rounded (halves to even)
// from the exact binary value.
std::string fixedText(double v, std::int64_t decimals) {
  // 320 characters cover the sign, the 309 integer digits of the largest double and the point. The
  // remainder holds up to kMaxDecimals decimals.
  std::array<char, 320 + kMaxDecimals> buf;
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v,
                                 std::chars_format::fixed,
                                 static_cast<int>(decimals));
  return std::string(buf.data(), res.ptr);
}

bool contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

}  // namespace

const JobData& lookupPath(const JobData& object, std::string_view path) {
  // Every miss returns a reference to this single static null, which stays valid after the call.
  static const JobData kAbsent;
  const JobData* current = &object;
  while (true) {
    const std::size_t dot = path.find('.');
    const std::string_view segment = path.substr(0, dot);
    // The check runs at each step, so a path that meets a list or a scalar is a miss; lists are
    // never indexed.
    if (!current->is_object()) return kAbsent;
    const auto it = current->find(segment);
    if (it == current->end()) return kAbsent;
    current = &*it;
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  // A stored null is treated like a missing key.
  return current->is_null() ? kAbsent : *current;
}

std::string lookupString(const JobData& object, std::string_view path) {
  return valueText(lookupPath(object, path));
}

std::string textForm(const JobData& value) {
  switch (value.type()) {
    case JobData::value_t::string:
      // Strings are returned exactly as stored, untrimmed.
      return value.get_ref<const std::string&>();
    case JobData::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case JobData::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case JobData::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case JobData::value_t::number_float:
      return floatText(value.get<double>());
    case JobData::value_t::array:
    case JobData::value_t::object:
      // An indent of -1 gives compact JSON, and invalid UTF-8 is replaced instead of making dump
      // throw.
      return value.dump(-1, ' ', false, JobData::error_handler_t::replace);
    default:
      // Null and every other kind of value fall here.
      return std::string(kNil);
  }
}

std::string valueText(const JobData& value) {
  const std::string form = textForm(value);
  const std::string_view t = text::TrimSpace(form);
  // A string whose trimmed text is "<nil>" is blanked too, since it cannot be told apart from the
  // marker.
  return t == kNil ? std::string() : std::string(t);
}

std::optional<std::int64_t> parseWholeInt(std::string_view s) {
  const bool plus = !s.empty() && s.front() == '+';
  if (plus) s.remove_prefix(1);
  // A '-' is accepted only when no '+' was taken, so "+-5" fails.
  const std::string_view digits =
      !plus && !s.empty() && s.front() == '-' ? s.substr(1) : s;
  // Only ASCII digits pass. from_chars then rejects values that overflow, such as
  // "9223372036854775808".
  if (digits.empty() || !allDigits(digits)) return std::nullopt;
  std::int64_t v = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
    return std::nullopt;
  }
  return v;
}

std::int64_t toIntDefault(const JobData& value, std::int64_t def) {
  const std::string s = valueText(value);
  if (s.empty()) return def;
  // Exact integers are tried first, so large whole numbers keep every digit instead of passing
  // through a double.
  if (const auto whole = parseWholeInt(s)) return *whole;
  // Commas become points, so "3,7" reads as 3.7 and rounds to 4, while "1,234" reads as 1.234 and
  // gives 1.
  const auto number = parseFloat(commasToDots(s));
  if (!number) return def;
  return roundToInt(*number).value_or(def);
}

double ToFloat(const JobData& value) {
  if (value.is_null()) return kNaN;
  if (value.is_number()) return value.get<double>();
  // Removing every "." makes the point a thousands mark, so "12.5" reads as 125. Only ASCII spaces
  // are removed inside the text; other white space is trimmed at the ends only.
  const std::string s = without(text::TrimSpace(textForm(value)), ".$ ");
  return parseFloat(s).value_or(kNaN);
}

std::string toIntString(const JobData& value) {
  // A number of a million or more, or below 0.0001, is rounded rather than
  // read through its digits, so that its fraction is never taken for more
  // digits of a RUT.
  if (value.is_number_float()) {
    const double mag = std::fabs(value.get<double>());
    // The negated test also sends NaN and the infinities to roundedDigits, which returns "" for
    // them.
    if (!(mag < 1e6) || (mag != 0 && mag < 1e-4)) {
      return roundedDigits(value.get<double>());
    }
  }
  const std::string s = trimmed(textForm(value));
  if (s.empty() || s == kNil) return "";
  // Dots are removed, so "12.345.678" becomes "12345678".
  const std::string t = trimmed(without(s, "."));
  if (allDigits(t)) return t;
  // Reached for integers whose text is not all digits, that is negative ones: -5 gives "-5".
  if (value.is_number_integer()) return textForm(value);
  if (value.is_number_float()) return roundedDigits(value.get<double>());
  // Text such as "1234,6" reads as 1234.6 and gives "1235". Text that is not a number gives "".
  const auto number = parseFloat(commasToDots(t));
  return number ? roundedDigits(*number) : "";
}

std::string formatThousandsDots(std::string_view text) {
  std::string_view s = text::TrimSpace(text);
  if (s.empty()) return "";
  const bool negative = s.front() == '-';
  if (negative) s.remove_prefix(1);
  // A '+' sign, inner spaces or a decimal point make the text fail this check, so the function
  // returns "".
  if (!allDigits(s)) return "";
  std::string out = negative ? "-" : "";
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A dot goes before each digit whose count of remaining digits is a multiple of three, so
    // "1234567" becomes "1.234.567".
    if (i > 0 && (s.size() - i) % 3 == 0) out += '.';
    out += s[i];
  }
  return out;
}

std::string FormatRUT(const JobData& number, const JobData& checkDigit) {
  const std::string digits = toIntString(number);
  const std::string dv = text::ToUpper(valueText(checkDigit));
  // An empty body gives "" even when a check digit is present.
  if (digits.empty()) return "";
  const std::string body = formatThousandsDots(digits);
  return dv.empty() ? body : body + "-" + dv;
}

std::string FormatAmountCL(const JobData& amount, std::string_view prefix,
                           std::int64_t decimals) {
  const double x = ToFloat(amount);
  if (!std::isfinite(x)) return "";
  // For 1234.5 with 2 decimals the fixed text is "1234.50", which is rewritten below as
  // "1.234,50".
  const std::string text = fixedText(x, std::clamp<std::int64_t>(
                                            decimals, 0, kMaxDecimals));
  std::string_view fixed = text;
  const bool negative = !fixed.empty() && fixed.front() == '-';
  if (negative) fixed.remove_prefix(1);
  const std::size_t point = fixed.find('.');
  std::string number = formatThousandsDots(fixed.substr(0, point));
  if (number.empty()) number = "0";
  // The sign is removed before grouping and put back afterwards. An amount that rounds to zero,
  // such as -0.4 with 0 decimals, therefore prints "-0".
  if (negative) number.insert(0, "-");
  if (point != std::string_view::npos) {
    number += ",";
    number += fixed.substr(point + 1);
  }
  // Passing the prefix through valueText trims it, and a literal "<nil>" counts as no prefix.
  const std::string p = valueText(JobData(std::string(prefix)));
  return p.empty() ? number : trimmed(p + " " + number);
}

std::string ResolveCurrencyCode(const JobData& record) {
  const double m = ToFloat(lookupPath(record, "moneda"));
  // The code is truncated, so both 999.7 and the text "999" count as 999. 999 with paridad 998
  // gives "UF", any other 999 gives "CLP" and 13 gives "USD"; all other codes fall through to the
  // name fields.
  if (!std::isnan(m)) {
    const double n = std::trunc(m);
    if (n == 999) {
      return ToFloat(lookupPath(record, "paridad")) == 998 ? "UF" : "CLP";
    }
    if (n == 13) return "USD";
  }
  // The keys are tried in this order. A blank or unrecognised value moves on to the next key, and
  // the first value with a known marker decides.
  for (const std::string_view key :
       {"currency", "codigoMoneda", "codMoneda", "tipoMoneda", "descMoneda"}) {
    // These are looked up as top-level keys only, not as dotted paths.
    const auto it = record.find(key);
    if (it == record.end()) continue;
    const std::string s = text::ToUpper(valueText(*it));
    if (s.empty()) continue;
    // CLP and PESO are checked first, so a name holding both "PESO" and "UF" gives "CLP".
    if (contains(s, "CLP") || contains(s, "PESO")) return "CLP";
    if (contains(s, "USD") || contains(s, "DOLAR") || contains(s, "DÓLAR")) {
      return "USD";
    }
    if (contains(s, "UF")) return "UF";
  }
  const std::string s =
      text::ToUpper(valueText(lookupPath(record, "simboloMoneda")));
  // The second test removes dots and spaces, so "U.F." and "U F" still match.
  if (contains(s, "UF") || contains(without(s, ". "), "UF")) return "UF";
  // Any "US" in the symbol gives "USD". Everything else, including a missing symbol, gives "CLP".
  return contains(s, "US") ? "USD" : "CLP";
}

}  // namespace ferrolo::templates::common
