// Dates: the accepted layouts, the compact digit forms and the two printed
// styles.
#include <array>
#include <optional>

#include "base/text.h"
#include "templates/common/boleta_utils.h"

namespace ferrolo::templates::common {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
    "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

struct Date {
  std::int64_t year;
  std::int64_t month;  // 1 to 12
  std::int64_t day;
};

bool isLeap(std::int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

std::int64_t daysInMonth(std::int64_t y, std::int64_t m) {
  constexpr std::array<std::int64_t, 12> kDays = {31, 28, 31, 30, 31, 30,
                                                  31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (Howard
// Hinnant's algorithms); exact for any year, so no time-zone database or
// mktime is involved.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe =
      (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {era * 400 + yoe + (m <= 2), m, d};
}

// Reads a date text field by field; every step consumes from the front.
class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}

  bool done() const { return s_.empty(); }
  bool literal(char c) {
    if (s_.empty() || s_.front() != c) return false;
    s_.remove_prefix(1);
    return true;
  }
  // Between `min` and `max` ASCII digits as a number, when it is at most
  // `limit`.
  std::optional<std::int64_t> number(std::size_t min, std::size_t max,
                                     std::int64_t limit) {
    std::int64_t v = 0;
    std::size_t n = 0;
    while (n < max && n < s_.size() && s_[n] >= '0' && s_[n] <= '9') {
      v = v * 10 + (s_[n] - '0');
      ++n;
    }
    if (n < min || v > limit) return std::nullopt;
    s_.remove_prefix(n);
    return v;
  }
  // A fraction of a second: "." or "," and at least one digit; optional.
  bool fraction() {
    if (s_.empty() || (s_.front() != '.' && s_.front() != ',')) return true;
    s_.remove_prefix(1);
    std::size_t n = 0;
    while (n < s_.size() && s_[n] >= '0' && s_[n] <= '9') ++n;
    s_.remove_prefix(n);
    return n > 0;
  }

 private:
  std::string_view s_;
};

std::optional<Date> makeDate(std::optional<std::int64_t> y,
                             std::optional<std::int64_t> m,
                             std::optional<std::int64_t> d) {
  if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 ||
      *d > daysInMonth(*y, *m)) {
    return std::nullopt;
  }
  return Date{*y, *m, *d};
}

// yyyy-mm-dd at the front of the scanner.
std::optional<Date> isoDate(Scanner& in) {
  const auto y = in.number(4, 4, 9999);
  if (!in.literal('-')) return std::nullopt;
  const auto m = in.number(2, 2, 99);
  if (!in.literal('-')) return std::nullopt;
  const auto d = in.number(2, 2, 99);
  return makeDate(y, m, d);
}

// hh:mm:ss with an optional fraction of a second.
bool timeOfDay(Scanner& in) {
  return in.number(1, 2, 23) && in.literal(':') && in.number(2, 2, 59) &&
         in.literal(':') && in.number(2, 2, 59) && in.fraction();
}

// "Z" or ±hh:mm.
bool zoneOffset(Scanner& in) {
  if (in.literal('Z')) return true;
  if (!in.literal('+') && !in.literal('-')) return false;
  return in.number(2, 2, 23) && in.literal(':') && in.number(2, 2, 59);
}

std::optional<Date> rfc3339(std::string_view s) {
  Scanner in(s);
  const auto date = isoDate(in);
  if (!date || !in.literal('T') || !timeOfDay(in) || !zoneOffset(in) ||
      !in.done()) {
    return std::nullopt;
  }
  return date;
}

std::optional<Date> dateOnly(std::string_view s) {
  Scanner in(s);
  const auto date = isoDate(in);
  return in.done() ? date : std::nullopt;
}

std::optional<Date> dateAndTime(std::string_view s) {
  Scanner in(s);
  const auto date = isoDate(in);
  if (!date || !in.literal(' ') || !timeOfDay(in) || !in.done()) {
    return std::nullopt;
  }
  return date;
}

// dd<sep>mm<sep>yyyy.
std::optional<Date> dayFirst(std::string_view s, char sep) {
  Scanner in(s);
  const auto d = in.number(2, 2, 99);
  if (!in.literal(sep)) return std::nullopt;
  const auto m = in.number(2, 2, 99);
  if (!in.literal(sep)) return std::nullopt;
  const auto y = in.number(4, 4, 9999);
  return in.done() ? makeDate(y, m, d) : std::nullopt;
}

// The first accepted layout wins.
std::optional<Date> parseLayouts(std::string_view s) {
  if (auto d = rfc3339(s)) return d;
  if (auto d = dateOnly(s)) return d;
  if (auto d = dateAndTime(s)) return d;
  if (auto d = dayFirst(s, '-')) return d;
  return dayFirst(s, '/');
}

bool allDigits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::int64_t digitsAt(std::string_view s, std::size_t pos, std::size_t n) {
  std::int64_t v = 0;
  for (char c : s.substr(pos, n)) v = v * 10 + (c - '0');
  return v;
}

// ddmmyyyy or ddmmyyyyhhmmss with every field carried into the next larger
// unit like a calendar: day 31 of February is early March, month 13 is
// January of the next year, day 00 the last day of the previous month.
std::optional<Date> compactDate(std::string_view s) {
  if ((s.size() != 8 && s.size() != 14) || !allDigits(s)) return std::nullopt;
  const std::int64_t seconds =
      s.size() == 14 ? digitsAt(s, 8, 2) * 3600 + digitsAt(s, 10, 2) * 60 +
                           digitsAt(s, 12, 2)
                     : 0;
  const std::int64_t monthIndex = digitsAt(s, 2, 2) - 1;  // -1 to 98
  const std::int64_t year = digitsAt(s, 4, 4) + (monthIndex + 12) / 12 - 1;
  const std::int64_t month = (monthIndex + 12) % 12 + 1;
  return civilFromDays(daysFromCivil(year, month, 1) + digitsAt(s, 0, 2) - 1 +
                       seconds / 86400);
}

// v (never negative here) with leading zeros up to `width` digits.
std::string padded(std::int64_t v, std::size_t width) {
  std::string s = std::to_string(v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

}  // namespace

std::string FechaEscrita(std::string_view text) {
  const std::string_view s = text::TrimSpace(text);
  if (s.empty()) return "";
  auto date = compactDate(s);
  if (!date) date = parseLayouts(s);
  if (!date) return std::string(s);
  return std::to_string(date->day) + " de " +
         std::string(kMonthNames[date->month - 1]) + " de " +
         std::to_string(date->year);
}

std::string FormatDateSlash(std::string_view text) {
  const std::string_view s = text::TrimSpace(text);
  if (s.empty()) return "";
  if (s.size() >= 8 && allDigits(s.substr(0, 8))) {
    return std::string(s.substr(0, 2)) + "/" + std::string(s.substr(2, 2)) +
           "/" + std::string(s.substr(4, 4));
  }
  const auto date = parseLayouts(s);
  if (!date) return std::string(s);
  return padded(date->day, 2) + "/" + padded(date->month, 2) + "/" +
         padded(date->year, 4);
}

}  // namespace ferrolo::templates::common
