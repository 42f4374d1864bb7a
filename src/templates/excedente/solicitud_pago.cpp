#include "templates/excedente/solicitud_pago.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/text.h"
#include "templates/common/boleta_utils.h"
#include "templates/common/layout.h"

namespace ferrolo::templates::excedente {

namespace {

using common::BlockList;
using common::JobData;
using common::lookupPath;
using common::lookupString;

constexpr std::int64_t kLeft = 2;
constexpr std::string_view kSignatureLine = "__________________________";

// Payments printed at most; the count in the foot includes the rest.
constexpr std::size_t kMaxPayments = 18;

// The columns of the payment table, in the order the cells are emitted.
struct PaymentColumn {
  std::int64_t column;
  std::string_view header;
};
constexpr PaymentColumn kPaymentColumns[] = {
    {2, "Fecha"},     {16, "Operación"}, {30, "Origen"}, {52, "Monto"},
    {66, "Sucursal"}, {82, "Ejecutivo"}, {98, "Motivo"},
};

// The first element of "folioInfo", when it is a map.
const JobData& folioRecord(const JobData& request) {
  static const JobData kNone;
  const JobData& folios = lookupPath(request, "folioInfo");
  if (!folios.is_array() || folios.empty() || !folios[0].is_object()) {
    return kNone;
  }
  return folios[0];
}

// "12.345.678-K", only when both the number and the check digit are given.
std::string clientRut(const JobData& user) {
  std::string number = lookupString(user, "rutx");
  std::string checkDigit = lookupString(user, "dvx");
  if (number.empty() || checkDigit.empty()) return "";
  return common::FormatRUT(JobData(number), JobData(checkDigit));
}

// Given names and both surnames; an absent part leaves its space.
std::string clientName(const JobData& user) {
  std::string name = common::plainText(lookupPath(user, "nombres")) + " " +
                     common::plainText(lookupPath(user, "apellidoPaterno")) +
                     " " +
                     common::plainText(lookupPath(user, "apellidoMaterno"));
  return std::string(text::TrimSpace(name));
}

// Rows 2 to 32: title, the request, the client, the payment heading.
void addHead(BlockList& list, const JobData& request) {
  const JobData& folio = folioRecord(request);
  const JobData& user = lookupPath(request, "userInfo");
  list.add(kLeft, 2, "Solicitud de pago de excedentes", common::kTitleSize);
  list.add(kLeft, 8, "1. Datos de la solicitud de pago de excedente",
           common::kHeadingSize);
  list.add(kLeft, 11, "N° folio: " + lookupString(folio, "folio"));
  list.add(kLeft, 14,
           "Ejecutivo: " + lookupString(folio, "descripcionUsuario"));
  list.add(kLeft, 20, "2. Datos del cliente", common::kHeadingSize);
  list.add(kLeft, 23, "Rut cliente: " + clientRut(user));
  list.add(kLeft, 26, "Nombre cliente: " + clientName(user));
  list.add(kLeft, 32, "3. Datos del pago", common::kHeadingSize);
}

std::string destinationLabel(std::int64_t destination) {
  switch (destination) {
    case 1:
      return "Transferencia electrónica";
    case 2:
      return "Pago por caja";
    case 3:
      return "Pago producto";
    default:
      return "No definido";
  }
}

// From row 35: where the money goes, with the details of a transfer or of a
// payment to a product. Returns the row below the last line (35 when there
// is no destination).
std::int64_t addDestination(BlockList& list, const JobData& request,
                            const common::Money& money) {
  std::int64_t destination =
      common::toIntDefault(lookupPath(request, "destinoPago"), 0);
  if (destination == 0) return 35;
  list.add(kLeft, 35, "Destino de pago: " + destinationLabel(destination));
  std::string product = lookupString(request, "productoDescripcion");
  if (destination == 3) {
    list.add(kLeft, 38, "Producto: " + product);
    list.add(kLeft, 41,
             "Operación de deuda: " + lookupString(request, "operacionDeuda"));
    list.add(
        kLeft, 44,
        "Monto de deuda: " + money.format(lookupPath(request, "montoDeuda")));
    return 47;
  }
  if (destination == 1) {
    list.add(kLeft, 38, "Banco: " + lookupString(request, "bancoDescripcion"));
    list.add(kLeft, 41, "Producto: " + product);
    list.add(kLeft, 44,
             "Numero de cuenta: " + lookupString(request, "trfOperacion"));
    return 47;
  }
  return 38;
}

// The cells of one payment; its own symbol and decimals override the
// request's.
std::array<std::string, 7> paymentCells(const JobData& payment,
                                        const common::Money& request) {
  std::string symbol = lookupString(payment, "simboloMoneda");
  common::Money money{
      symbol.empty() ? request.symbol : symbol,
      common::toIntDefault(lookupPath(payment, "decimal"), request.decimals)};
  return {
      common::FormatDateSlash(lookupString(payment, "fechaIngreso")),
      lookupString(payment, "operacion"),
      lookupString(payment, "descripcionOrigen"),
      money.format(lookupPath(payment, "monto")),
      lookupString(payment, "descripcionSucursal"),
      lookupString(payment, "descripcionUsuario"),
      lookupString(payment, "motivo"),
  };
}

// The heading, the column headers and one row per payment map among the
// first 18 elements, from `row`. Returns the row after the last payment.
std::int64_t addPayments(BlockList& list, const JobData& payments,
                         std::int64_t row, const common::Money& money) {
  list.add(kLeft, row + 3, "Excedente por pagar", common::kHeadingSize);
  for (const PaymentColumn& c : kPaymentColumns) {
    list.add(c.column, row + 6, std::string(c.header));
  }
  std::int64_t y = row + 9;
  if (!payments.is_array()) return y;
  for (std::size_t i = 0; i < payments.size() && i < kMaxPayments; ++i) {
    if (!payments[i].is_object()) continue;
    std::array<std::string, 7> cells = paymentCells(payments[i], money);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      list.add(kPaymentColumns[c].column, y, std::move(cells[c]));
    }
    y += 3;
  }
  return y;
}

// Below the table: the count and total, the two signatures and the footer.
void addFoot(BlockList& list, const JobData& data, const JobData& request,
             std::int64_t y, const common::Money& money) {
  const JobData& payments = lookupPath(request, "pagos");
  std::size_t count = payments.is_array() ? payments.size() : 0;
  list.add(kLeft, y + 3, "Total registros: " + std::to_string(count));
  list.add(40, y + 3,
           "Total a pagar: " + money.format(lookupPath(request, "montoTotal")));
  list.add(40, y + 12, std::string(kSignatureLine));
  list.add(40, y + 15, "Firma Banco");
  list.add(70, y + 12, std::string(kSignatureLine));
  list.add(70, y + 15, "Firma Cliente");
  std::string footer = lookupString(data, "footerText");
  if (!footer.empty()) list.add(kLeft, y + 24, footer);
}

}  // namespace

common::Blocks SolicitudPagoBlocks(const JobData& data,
                                   const printer::PrinterConfig& config) {
  // Without a "printData" map every read below finds nothing.
  const JobData& request = lookupPath(data, "printData");
  common::Money money{lookupString(request, "simboloMoneda"),
                      common::toIntDefault(lookupPath(request, "decimal"), 0)};
  BlockList list(config);
  addHead(list, request);
  std::int64_t row = addDestination(list, request, money);
  std::int64_t y = addPayments(list, lookupPath(request, "pagos"), row, money);
  addFoot(list, data, request, y, money);
  return std::move(list).take();
}

}  // namespace ferrolo::templates::excedente
