// Amounts in Spanish words.
#include <array>
#include <cmath>
#include <limits>

#include "base/text.h"
#include "templates/common/boleta_utils.h"

namespace ferrolo::templates::common {
namespace {

// The table is indexed by digit. Index 0 is empty so that a zero unit adds no word, and 1 is "un",
// the form used before a noun.
constexpr std::array<std::string_view, 10> kUnits = {
    "", "un", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
constexpr std::array<std::string_view, 6> kTenToFifteen = {
    "diez", "once", "doce", "trece", "catorce", "quince"};
// Entries 0 to 2 are empty because decenas builds tens of 1 and 2 separately ("diez" to "quince",
// "dieci…", "veinte", "veinti…").
constexpr std::array<std::string_view, 10> kTens = {
    "", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta",
    "ochenta", "noventa"};
// Each word ends in a space so that decenas can be appended directly. When the remainder is 0 the
// space is left over and is trimmed later by joined. Index 1 is empty because centenas picks
// "cien" or "ciento".
constexpr std::array<std::string_view, 10> kHundreds = {
    "", "", "doscientos ", "trescientos ", "cuatrocientos ", "quinientos ",
    "seiscientos ", "setecientos ", "ochocientos ", "novecientos "};
constexpr std::string_view kOutOfRange = "Número fuera de rango";

// Long-scale groups above the millions: 10^12 is a billón, 10^18 a trillón.
constexpr std::int64_t kBillon = 1'000'000'000'000;
constexpr std::int64_t kTrillon = 1'000'000'000'000'000'000;

// Currency names in upper case. The singular form is used only for a whole amount of exactly one.
struct CurrencyNames {
  std::string_view code;
  std::string_view plural;
  std::string_view singular;
};
constexpr std::array<CurrencyNames, 3> kCurrencies = {{
    {"CLP", "PESOS CHILENOS", "PESO CHILENO"},
    {"UF", "UNIDADES DE FOMENTO", "UNIDAD DE FOMENTO"},
    {"USD", "DÓLARES AMERICANOS", "DÓLAR AMERICANO"},
}};

std::string unitWord(std::int64_t u) {
  // Gives "" for 0 and for anything outside 1 to 9, so the table is never indexed out of range.
  return u >= 1 && u <= 9 ? std::string(kUnits[u]) : std::string();
}

std::string trimmed(std::string_view s) {
  return std::string(text::TrimSpace(s));
}

// "head rest", trimmed: how every group joins the words below it.
std::string joined(std::string_view head, std::string_view rest) {
  std::string s(head);
  s += ' ';
  s += rest;
  // Trimming removes the joining space when either side is empty, so joined("mil", "") is "mil".
  // Only the two ends are trimmed; doubled spaces inside are kept.
  return trimmed(s);
}

// A count of billones or trillones (below a million) and its group word.
std::string longScaleGroup(std::int64_t q, std::string_view singular,
                           std::string_view plural) {
  // For example, q = 2 gives "dos billones de". A count of one takes the singular, so the text
  // never reads "un billones".
  return q == 1 ? std::string(singular) : joined(miles(q), plural);
}

// Words of n >= 0, or "menos " and the words of -n; the smallest 64-bit
// value has no positive counterpart, so its last three digits are spelled
// apart.
std::string signedWords(std::int64_t n) {
  if (n >= 0) return millones(n);
  if (n == std::numeric_limits<std::int64_t>::min()) {
    // For the smallest value, -9223372036854775808, n / 1000 is -9223372036854775 and n % 1000 is
    // -808. Both negations fit in 64 bits, so the words of 9223372036854775000 are joined with
    // those of 808.
    return "menos " + joined(millones(-(n / 1000) * 1000), centenas(-(n % 1000)));
  }
  return "menos " + millones(-n);
}

// The amount rounded down to a whole number; none when it is not a number
// or does not fit 64 bits.
std::optional<std::int64_t> wholeAmount(const JobData& amount) {
  const double x = std::floor(ToFloat(amount));
  // The negated comparison also rejects NaN. 0x1p63 is 2^63, the first whole double past the
  // 64-bit range, so the cast that follows stays defined.
  if (!(x >= -0x1p63 && x < 0x1p63)) return std::nullopt;
  return static_cast<std::int64_t>(x);
}

const CurrencyNames* currencyNames(std::string_view code) {
  // Case and surrounding spaces are ignored, so " usd " finds USD. An unknown code yields null,
  // and the amount is then written with no currency name.
  const std::string c = text::ToUpper(text::TrimSpace(code));
  for (const CurrencyNames& names : kCurrencies) {
    if (names.code == c) return &names;
  }
  return nullptr;
}

}  // namespace

std::string decenas(std::int64_t n) {
  const std::int64_t t = n / 10;
  const std::int64_t u = n % 10;
  // A single digit gives its unit word. With tens of 1, units up to 5 pick "diez" to "quince" and
  // larger units form "dieci" plus the unit, so 17 is "diecisiete".
  if (t == 0) return unitWord(u);
  if (t == 1) {
    return u <= 5 ? std::string(kTenToFifteen[u]) : "dieci" + unitWord(u);
  }
  if (t == 2) return u == 0 ? "veinte" : "veinti" + unitWord(u);
  if (t >= 3 && t <= 9) {
    std::string s(kTens[t]);
    return u == 0 ? s : s + " y " + unitWord(u);
  }
  // Reached when the tens digit is outside 0 to 9, that is when n is 100 or more or -10 or less.
  return std::string(kOutOfRange);
}

std::string centenas(std::int64_t n) {
  const std::int64_t h = n / 100;
  const std::int64_t r = n % 100;
  // 100 gives "cien", and 101 to 199 give "ciento" followed by the tens.
  if (h == 1) return r <= 0 ? "cien" : "ciento " + decenas(r);
  if (h >= 2 && h <= 9) return std::string(kHundreds[h]) + decenas(r);
  return decenas(r);
}

std::string seccion(std::int64_t n, std::int64_t divisor,
                    std::string_view singular, std::string_view plural) {
  // A group needs a positive size; anything else has no words.
  if (divisor <= 0) return "";
  const std::int64_t q = n / divisor;
  if (q <= 0) return "";
  // A count of a thousand millions or more is spelled with miles. For 1500000000 the count is
  // 1500, so the text is "mil quinientos millones de"; millones sends only values below 10^12
  // here.
  if (divisor == 1000000 && q >= 1000) return joined(miles(q), plural);
  // A count of one takes the singular alone: "mil" rather than "un mil", and "un millón de" for
  // one million.
  if (q == 1) return trimmed(singular);
  return joined(centenas(q), plural);
}

std::string miles(std::int64_t n) {
  const std::string s = seccion(n, 1000, "mil", "mil");
  const std::string c = centenas(n % 1000);
  // With no thousands the hundreds come back alone and untrimmed, keeping any trailing space from
  // kHundreds.
  return s.empty() ? c : joined(s, c);
}

std::string millones(std::int64_t n) {
  if (n >= kTrillon) {
    return joined(longScaleGroup(n / kTrillon, "un trillón de", "trillones de"),
                  millones(n % kTrillon));
  }
  if (n >= kBillon) {
    return joined(longScaleGroup(n / kBillon, "un billón de", "billones de"),
                  millones(n % kBillon));
  }
  const std::string s = seccion(n, 1000000, "un millón de", "millones de");
  const std::string m = miles(n % 1000000);
  // For 2000000 the group is "dos millones de" and miles(0) is "". joined then trims the result to
  // "dos millones de".
  return s.empty() ? trimmed(m) : joined(s, m);
}

std::string amountToWordsPlain(const JobData& amount) {
  const auto n = wholeAmount(amount);
  if (!n) return "";
  // Zero needs its own word, because every table gives "" for a zero digit.
  return *n == 0 ? "cero" : trimmed(signedWords(*n));
}

std::string AmountToWords(const JobData& amount, std::string_view code) {
  const CurrencyNames* names = currencyNames(code);
  const std::string_view plural = names ? names->plural : "";
  const std::string_view singular = names ? names->singular : "";
  const auto n = wholeAmount(amount);
  if (!n) return "";
  if (*n == 0) return joined("cero", plural);
  // millones(1) is "un", so an amount of one reads "un PESO CHILENO".
  if (*n == 1) return joined(millones(1), singular);
  return joined(signedWords(*n), plural);
}

std::string AmountToWordsDesc(const JobData& amount,
                              std::string_view description) {
  // Passing the description through valueText trims it, and a literal "<nil>" counts as empty.
  const std::string d = valueText(JobData(std::string(description)));
  const std::string w = amountToWordsPlain(amount);
  // An amount with no words gives "" even when a description is present.
  if (w.empty()) return "";
  return d.empty() ? w : joined(w, d);
}

}  // namespace ferrolo::templates::common
