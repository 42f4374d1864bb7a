/*
 * Builds the blocks of the generic valued document. It reads the title, amount, parties and
 * purpose from the job data through firstText or firstValue, listing the "printData." path before
 * the top-level key, and places them in up to three columns on six rows. amountsOf formats the
 * amount once, so the figures alone can fill the first row's third column and the figures with
 * their words can fill the fourth row. addRow turns a row index into a grid row and drops blank
 * cells. The BlockList built from the config collects everything and hands it back through take().
 */
#include "templates/dvalorado/generic_print.h"

#include <string>
#include <string_view>

#include "base/text.h"
#include "templates/common/boleta_utils.h"
#include "templates/common/layout.h"

namespace ferrolo::templates::dvalorado {

namespace {

using common::BlockList;
using common::firstText;
using common::firstValue;
using common::JobData;

// Grid columns of the three cells a row may fill; addRow always puts the label at the first column
// and puts the other two cells only when they hold text.
constexpr std::int64_t kLabelColumn = 2;
constexpr std::int64_t kValueColumn = 44;
constexpr std::int64_t kThirdColumn = 92;

// A formatted RUT, or "-" when there is none to show.
std::string rutOrDash(const JobData& data, std::string_view number,
                      std::string_view checkDigit) {
  std::string rut = common::FormatRUT(
      firstValue(data, {"printData." + std::string(number), number}),
      firstValue(data, {"printData." + std::string(checkDigit), checkDigit}));
  // A bare "0" counts as no RUT, like an empty result, so it also prints as a dash.
  return rut.empty() || rut == "0" ? "-" : rut;
}

// The currency fields live in "printData" when the job has that object.
const JobData& currencyRecord(const JobData& data) {
  const JobData& printData = common::lookupPath(data, "printData");
  // Falls back to the whole job data when "printData" is missing or is not an object, so the
  // currency code can still come from top-level fields.
  return printData.is_object() ? printData : data;
}

// The amount in figures alone, and followed by its words.
struct Amounts {
  std::string figures;
  std::string line;
};

Amounts amountsOf(const JobData& data) {
  const JobData& amount = firstValue(data, {"printData.monto", "monto"});
  common::Money money{
      firstText(data, {"printData.simboloMoneda", "simboloMoneda"}),
      common::intWithFallback(data, "printData.decimal", "decimal")};
  std::string figures = money.format(amount);
  std::string words = common::AmountToWords(
      amount, common::ResolveCurrencyCode(currencyRecord(data)));
  // The figures alone go in the third column of row 0, and the figures joined with the words go in
  // row 3.
  return Amounts{figures, common::amountLine(figures, words)};
}

// One row 4 lines below the previous: the label always, the value and the
// third column only when they hold more than white space.
void addRow(BlockList& list, std::int64_t i, std::string label,
            std::string value, std::string third = "") {
  // Row index 0 lands on grid row 8 and index 5 on row 28, which keeps the rows below the title at
  // row 2.
  std::int64_t row = 8 + 4 * i;
  list.add(kLabelColumn, row, std::move(label));
  // The trim is only a test for blankness; the value is placed untrimmed.
  if (!text::TrimSpace(value).empty()) list.add(kValueColumn, row, value);
  if (!text::TrimSpace(third).empty()) list.add(kThirdColumn, row, third);
}

}  // namespace

common::Blocks GenericPrintBlocks(const JobData& data,
                                  const printer::PrinterConfig& config) {
  std::string documentType = firstText(
      data, {"documentType", "document_type", "printData.documentType"});
  std::string requester =
      firstText(data, {"printData.razonSocialTomador", "razonSocialTomador"});
  Amounts amounts = amountsOf(data);
  BlockList list(config);
  if (!documentType.empty()) {
    // The title sits at column 0, left of the label column, in the title size; an empty type adds
    // no block.
    list.add(0, 2, documentType, common::kTitleSize);
  }
  addRow(list, 0, "Serie: " + firstText(data, {"printData.serie", "serie"}),
         "Banco Avelcor", amounts.figures);
  addRow(list, 1,
         "Sucursal: " +
             firstText(data, {"ejecutivoConectado.sucursal", "sucursal"}),
         "Fecha " + common::FormatDateSlash(firstText(
                        data, {"printData.fechaEmision", "fechaEmision"})));
  addRow(list, 2, "El Banco Avelcor pagará a:",
         firstText(data, {"printData.razonSocial", "razonSocial"}),
         rutOrDash(data, "rutBeneficiario", "dvBeneficiario"));
  addRow(list, 3, "La Cantidad de:", amounts.line);
  // An empty requester prints as "-", so this row keeps a value cell even without a name.
  addRow(list, 4, "Solicitada por:", requester.empty() ? "-" : requester,
         rutOrDash(data, "rutTomador", "dvTomador"));
  addRow(list, 5, "Para responder a:",
         firstText(data, {"printData.observacion", "observacion"}));
  // take() is called on the moved list, which hands over its blocks; the list is not used
  // afterwards.
  return std::move(list).take();
}

}  // namespace ferrolo::templates::dvalorado
