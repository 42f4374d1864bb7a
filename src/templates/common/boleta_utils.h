// Formatting helpers shared by the forms: reading values out of the job
// data, number and amount texts, amounts in words, dates and text wrapping.
//
// None of these functions fails: every input, however malformed, yields
// some text (often the empty text).
#ifndef FERROLO_TEMPLATES_COMMON_BOLETA_UTILS_H_
#define FERROLO_TEMPLATES_COMMON_BOLETA_UTILS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "templates/common/job_data.h"

namespace ferrolo::templates::common {

// --- Data access and number formatting -----------------------------------

// The value at a dot-separated path of map keys ("cliente.rut"; an empty
// segment is the key ""). A missing key, a step through anything but a map
// (lists are never indexed) or a null at the end yields a reference to a
// static null value.
const JobData& lookupPath(const JobData& object, std::string_view path);

// The trimmed text form of the value at `path`; "" when absent.
std::string lookupString(const JobData& object, std::string_view path);

// Untrimmed text form of a value: texts as they are; numbers with their
// shortest round-trip digits, in plain decimal for 0 and magnitudes from
// 1e-6 up to 1e21 ("1234567", "0.00001") and in exponent form outside
// ("1e+21", "1.5e-07"), "+Inf", "-Inf", "NaN"; computed integers as their
// digits; "true"/"false"; lists and maps as JSON; absent or null "<nil>".
std::string textForm(const JobData& value);

// textForm trimmed of Unicode white space; "<nil>" becomes "".
std::string valueText(const JobData& value);

// The value's text as a whole number: a 64-bit integer as written, else a
// decimal number ("," or "." as the point) rounded halves away from zero.
// `def` when there is no number or it does not fit 64 bits.
std::int64_t toIntDefault(const JobData& value, std::int64_t def);

// Numbers as they are. Any other value's trimmed text with every ".", "$"
// and space removed (so "." groups thousands: "$ 1.234.567" is 1234567) read
// as a decimal number; NaN when there is none. Texts spelling infinities,
// not-a-number or hexadecimal numbers are not numbers.
double ToFloat(const JobData& value);

// The digits of a RUT body: the value's text without dots when that is all
// digits ("12.345.678" -> "12345678"), otherwise the value as a number
// rounded halves away from zero; "" when there is none.
std::string toIntString(const JobData& value);

// Optional sign and ASCII digits only, within the 64-bit range.
std::optional<std::int64_t> parseWholeInt(std::string_view s);

// Groups the digits of a trimmed whole-number text ("-" allowed in front) in
// threes with dots: "1234567" -> "1.234.567"; "" for anything else.
std::string formatThousandsDots(std::string_view text);

// A Chilean RUT: "12.345.678-9"; the check digit is upper-cased, not
// validated, and left out with its "-" when empty; "" without a body.
std::string FormatRUT(const JobData& number, const JobData& checkDigit);

// An amount (read with ToFloat) with dots for thousands and a comma before
// `decimals` decimals, correctly rounded from the exact binary value with
// halves to even, after the trimmed prefix and a space when there is one.
// Negative decimals count as 0 and more than 1074 (past which a double has
// no non-zero digits) as 1074. "" when the amount is not a finite number.
std::string FormatAmountCL(const JobData& amount, std::string_view prefix,
                           std::int64_t decimals);

// The currency of a document's record, from its `moneda` and `paridad`
// codes, its currency name fields or its currency symbol: "CLP", "UF" or
// "USD" (the default).
std::string ResolveCurrencyCode(const JobData& record);

// --- Amounts in words -----------------------------------------------------

// The amount (read with ToFloat) rounded down to a whole number, in words:
// "cero", or "menos " and the words of the absolute value for negative
// amounts. "" when it is not a number or does not fit 64 bits.
std::string amountToWordsPlain(const JobData& amount);

// The words followed by the currency name of the trimmed, upper-cased code
// ("CLP", "UF", "USD"; none for other codes), singular for a whole amount of
// one: "dos mil PESOS CHILENOS", "un UNIDAD DE FOMENTO".
std::string AmountToWords(const JobData& amount, std::string_view code);

// The words followed by the trimmed description, when there is one.
std::string AmountToWordsDesc(const JobData& amount,
                              std::string_view description);

// The words engine. Each level spells the part of n within its range and
// keeps the spaces of its composition ("doscientos  mil" has two):
// decenas 0-99, centenas 0-999, seccion one group (the count n / divisor with
// its singular or plural word; "" for a divisor of 0 or less), miles below a
// million, millones below 10^12 and, in the long scale, billones (10^12) and
// trillones (10^18) up to the largest 64-bit integer.
std::string millones(std::int64_t n);
std::string miles(std::int64_t n);
std::string seccion(std::int64_t n, std::int64_t divisor,
                    std::string_view singular, std::string_view plural);
std::string centenas(std::int64_t n);
std::string decenas(std::int64_t n);

// --- Dates and text wrapping ------------------------------------------------

// Accepted date layouts, after trimming: yyyy-mm-ddThh:mm:ss with an
// optional fraction and "Z" or ±hh:mm; yyyy-mm-dd; yyyy-mm-dd hh:mm:ss with
// an optional fraction; dd-mm-yyyy; dd/mm/yyyy. Fields have strict widths
// (the hour one or two digits) and must name a real date and time; the time
// and offset never shift the date. A text that is not a date comes back
// trimmed and unchanged; blank text gives "".

// The date written out: "5 de MARZO de 2024". Also reads ddmmyyyy and
// ddmmyyyyhhmmss, carrying every field over like a calendar (31022024 is
// 2 March 2024).
std::string FechaEscrita(std::string_view text);

// The date as "05/03/2024". A text starting with eight digits is printed
// from those digits as they stand (15032024103000 -> "15/03/2024").
std::string FormatDateSlash(std::string_view text);

// Characters below are code points; an invalid byte counts as one. Line
// breaks (LF, CR LF, CR) end lines. A width of 0 or less gives the whole
// text with its breaks made LF as the only line.

// Each line cut into pieces of `width` characters; an empty line gives one
// empty piece. Invalid bytes come out as U+FFFD.
std::vector<std::string> WrapAnywhere(std::string_view text,
                                      std::int64_t width);

// Each line's words (split at Unicode white space) joined by single spaces
// into lines of at most `width` characters; a word longer than a line is cut
// with WrapAnywhere. A blank line gives one empty line.
std::vector<std::string> WrapWords(std::string_view text, std::int64_t width);

}  // namespace ferrolo::templates::common

#endif  // FERROLO_TEMPLATES_COMMON_BOLETA_UTILS_H_
