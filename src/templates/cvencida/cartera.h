// Pieces shared by the forms of overdue portfolio operations (abono,
// liquidación, cupón): a client block and a money table on the left and
// right halves of the stationery, and the section where the client pays
// and signs.
#ifndef FERROLO_TEMPLATES_CVENCIDA_CARTERA_H_
#define FERROLO_TEMPLATES_CVENCIDA_CARTERA_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "templates/common/job_data.h"
#include "templates/common/layout.h"

namespace ferrolo::templates::cvencida {

// Column offsets of the layout the three forms share.
inline constexpr std::int64_t kLabelColumn = 2;
inline constexpr std::int64_t kValueColumn = 28;
inline constexpr std::int64_t kRightLabelColumn = 70;
inline constexpr std::int64_t kAmountColumn = 105;

// The signature line: 45 underscores.
inline constexpr std::string_view kSignatureLine =
    "_____________________________________________";

// The document's currency symbol ("simboloMoneda") and decimals
// ("decimales", else "decimal").
common::Money carteraMoney(const common::JobData& data);

// `label` followed by the currency symbol in parentheses: "Monto ($)",
// "Monto ()" without a symbol.
std::string withSymbol(std::string_view label, const common::Money& money);

// Rows 2 to 14: the form's title, "Datos del cliente", the client's name
// and identity number with their values at `valueColumn`.
void addClientSection(common::BlockList& list, std::string_view title,
                      const common::JobData& data, std::int64_t valueColumn);

// Rows top + 3 to top + 27: `heading`, the branch and payment date, the
// means-of-payment tick boxes and the client's signature.
void addPaymentSection(common::BlockList& list, std::string_view heading,
                       std::int64_t top, const common::JobData& data);

// Row 8 of the right half: "Correlativo - " with the correlative number
// ("0" when there is none) and the header of the amount column.
void addCorrelativeHeader(common::BlockList& list, const common::JobData& data,
                          const common::Money& money);

// One row of a money table: its label and the one or two components under
// "totalDetallePagar" whose sum it prints.
struct Concept {
  std::string_view label;
  std::string_view component;
  std::string_view extraComponent = {};
  bool inTotal = true;  // whether the total to pay counts it
};

// Appends one row per concept from row 11, 3 rows apart: the label at
// column 70, the amount at column 105. A component that is missing or holds
// no number counts as 0, so every amount prints. Returns the sum of the
// concepts counted in the total.
double addConcepts(common::BlockList& list, const common::JobData& data,
                   std::span<const Concept> concepts,
                   const common::Money& money);

}  // namespace ferrolo::templates::cvencida

#endif  // FERROLO_TEMPLATES_CVENCIDA_CARTERA_H_
