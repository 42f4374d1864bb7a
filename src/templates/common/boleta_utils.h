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

// The value at a dot-separated path of map keys ("cliente.rut"). A missing
// step, a step through a non-map or a null value at the end yields a
// reference to a static null value.
const JobData& lookupPath(const JobData& object, std::string_view path);

// The trimmed text form of the value at `path`; "" when absent.
std::string lookupString(const JobData& object, std::string_view path);

// Untrimmed text form of a value: texts as they are, numbers in plain
// decimal (shortest round-trip digits) between 1e-6 and 1e21, booleans
// "true"/"false", lists and maps bracketed; absent or null -> "<nil>".
std::string textForm(const JobData& value);

// textForm trimmed of Unicode white space; "<nil>" becomes "".
std::string valueText(const JobData& value);

// The value as a whole number (numbers truncated toward zero, texts holding
// a whole number); `def` otherwise.
std::int64_t toIntDefault(const JobData& value, std::int64_t def);

// The value as a number (numbers, numeric texts); NaN when there is none.
double ToFloat(const JobData& value);

// Decimal digits of the value as a whole number; "" when there is none.
std::string toIntString(const JobData& value);

// Optional sign and ASCII digits only, within the 64-bit range.
std::optional<std::int64_t> parseWholeInt(std::string_view s);

// Groups the digits of a whole-number text in threes with dots.
std::string formatThousandsDots(std::string_view text);

// A Chilean RUT: "12.345.678-9".
std::string FormatRUT(const JobData& number, const JobData& checkDigit);

// An amount with dots for thousands, a comma before `decimals` decimals
// (correctly rounded, halves to even) and an optional trimmed prefix.
std::string FormatAmountCL(const JobData& amount, std::string_view prefix,
                           std::int64_t decimals);

// The currency of a record: "CLP", "UF" or "USD".
std::string ResolveCurrencyCode(const JobData& record);

// --- Amounts in words -----------------------------------------------------

std::string AmountToWords(const JobData& amount, std::string_view code);
std::string AmountToWordsDesc(const JobData& amount,
                              std::string_view description);
std::string amountToWordsPlain(const JobData& amount);

// The words engine; each handles the part of n within its range.
std::string millones(std::int64_t n);
std::string miles(std::int64_t n);
std::string seccion(std::int64_t n, std::int64_t divisor,
                    std::string_view singular, std::string_view plural);
std::string centenas(std::int64_t n);
std::string decenas(std::int64_t n);

// --- Dates and text wrapping ------------------------------------------------

// "2 de MARZO de 2024" from the accepted date layouts; "" otherwise.
std::string FechaEscrita(std::string_view text);

// "dd/mm/yyyy" from the accepted date layouts; "" otherwise.
std::string FormatDateSlash(std::string_view text);

// Pieces of at most `width` characters, cut anywhere.
std::vector<std::string> WrapAnywhere(std::string_view text,
                                      std::int64_t width);

// Lines of at most `width` characters, broken between words.
std::vector<std::string> WrapWords(std::string_view text, std::int64_t width);

}  // namespace ferrolo::templates::common

#endif  // FERROLO_TEMPLATES_COMMON_BOLETA_UTILS_H_
