// Block building of the stationery forms with realistic jobs: what a print
// request spends between decoding its data and drawing the page.
#include <string>

#include <benchmark/benchmark.h>

#include "printer/config.h"
#include "templates/common/job_data.h"
#include "templates/cvencida/abono_operacion_cartera.h"
#include "templates/cvencida/cupon_plan_pago.h"
#include "templates/cvencida/liquidacion_operacion_cartera.h"
#include "templates/dvalorado/boleta_garantia.h"
#include "templates/dvalorado/generic_print.h"
#include "templates/excedente/solicitud_pago.h"

namespace {

using ferrolo::printer::PrinterConfig;
using ferrolo::templates::common::Blocks;
using ferrolo::templates::common::JobData;

// A Letter page split into a 130-column by 220-row grid, one copy, printer name as_pdf; every form
// below builds its blocks against this same configuration, so the timings compare across forms.
PrinterConfig letter() {
  PrinterConfig config;
  config.PrinterName = "as_pdf";
  config.Copies = 1;
  config.GridColumns = 130;
  config.GridRows = 220;
  config.PaperSize = "Letter";
  return config;
}

// A body that fails to decode becomes an empty object and the benchmark still runs; a timing that
// drops sharply may mean a fixture stopped parsing, not that the form got faster.
JobData decode(const std::string& json) {
  auto data = ferrolo::templates::common::DecodeJobData(json);
  return data ? *data : JobData::object();
}

// A fragment, not a document: the caller supplies the opening brace before it, and its trailing
// comma means further members and a closing brace must follow.
constexpr char kClient[] = R"(
  "nombreCliente": "María Pérez Soto", "cedulaCliente": "12.345.678-9",
  "fechaPago": "2024-03-05", "simboloMoneda": "$", "decimales": 0,
  "ejecutivoConectado": {"sucursal": "Santiago Centro"},
  "nCorrelativo": "00042",)";

// Completes a document begun with "{" and kClient: the final extra brace closes that outer object.
// aboInteresSuspendido is the text "1.500" among numeric amounts, so both kinds go through the
// form's amount handling.
constexpr char kAbono[] = R"(
  "operacion": {"opeOperacion": 1234567, "opeMontoTotalDeudaOperacion": 2500000},
  "totalDetallePagar": {"aboCapital": 100000, "aboInteresVencido": 5000,
    "aboInteresSuspendido": "1.500", "aboInteresPenalNuevo": 100,
    "aboInteresPenalIngreso": 50, "aboGastoJudicial": 0,
    "aboGastoCobranzaNuevo": 2000, "aboGastoCobranzaIngreso": 1000,
    "aboComision": 300, "aboComisionPenal": 200, "aboGarantia": 10000}})";

// Fifteen operations: the longest list the settlement prints.
std::string liquidacion() {
  // Operation numbers 1000001 to 1000015, with a comma before every record but the first.
  std::string operations;
  for (int i = 1; i <= 15; ++i) {
    if (i > 1) operations += ",";
    operations += R"({"opeOperacion": )" + std::to_string(1000000 + i) +
                  R"(, "opeMontoTotalDeudaOperacion": 1500000})";
  }
  // Like the other client jobs it opens with "{" before kClient; the final double brace closes
  // totalDetallePagar and then the outer object.
  return std::string("{") + kClient + R"("totalDescuento": "15.000",
    "operaciones": [)" + operations + R"(],
    "totalDetallePagar": {"liqCapital": 1000000, "liqInteresVencido": 20000,
      "liqInteresPenalNuevo": 400, "liqInteresPenal": 100,
      "liqGarantia": 50000}})";
}

// Also appended after "{" and kClient; tasaInteres is the text "1,5" with a decimal comma, and
// totalDescuento is zero.
constexpr char kCupon[] = R"(
  "nOperacion": 4455667,
  "planPago": {"tipoPlan": "Repactación", "valorcuota": 125000,
    "fechaCreacion": "2024-03-05", "numerocuotas": 12, "tasaInteres": "1,5",
    "nuevoSaldo": 1500000, "operacionAnterior": "OP-998877",
    "totalAdeudado": 1750000, "totalAbono": 250000, "totalDescuento": 0}})";

// A complete document, with no client fragment. It mixes what the form must accept: fechaEmision
// as year-month-day and fechaVencimiento as day/month/year, rutTomador as a number with a
// lowercase check digit beside rutBeneficiario as dotted text, and decimal as the text "0"; the
// long observacion exercises wrapping.
constexpr char kBoleta[] = R"({
  "folio": "0012345", "numeroDeOperacion": 1234567, "ciudad": "Santiago",
  "razonSocialTomador": "Constructora Andes SpA",
  "razonSocialBeneficiario": "Municipalidad de Ñuñoa",
  "sucursalNombre": "Providencia",
  "observacion": "Para garantizar el fiel cumplimiento del contrato de construcción de la sede vecinal de la Villa Los Aromos, licitación pública 2024-17",
  "simboloMoneda": "$", "decimal": "0", "tipoEntrega": 2,
  "fechaEmision": "2024-03-05", "fechaVencimiento": "05/09/2024",
  "monto": 2500000, "rutTomador": 76543210, "dvTomador": "k",
  "rutBeneficiario": "69.070.400", "dvBeneficiario": "5"})";

// Its fields sit under printData, with documentType and the branch at the top level.
constexpr char kGeneric[] = R"({
  "documentType": "VALE VISTA",
  "ejecutivoConectado": {"sucursal": "Concepción"},
  "printData": {"serie": "A-001", "fechaEmision": "2024-03-05",
    "razonSocial": "Comercial del Sur Ltda.", "simboloMoneda": "$",
    "decimal": 0, "monto": 1500000,
    "razonSocialTomador": "Inversiones Bío Bío S.A.",
    "observacion": "Pago de factura 4512",
    "rutBeneficiario": "77.123.456", "dvBeneficiario": "k",
    "rutTomador": 96543210, "dvTomador": "3"}})";

// Eighteen payments: the longest table the request prints.
std::string solicitud() {
  // Operations 7001 to 7018, each paying 150000; 18 × 150000 = 2700000, the montoTotal given
  // below.
  std::string payments;
  for (int i = 1; i <= 18; ++i) {
    if (i > 1) payments += ",";
    payments += R"({"fechaIngreso": "2024-03-05", "operacion": )" +
                std::to_string(7000 + i) +
                R"(, "descripcionOrigen": "Remate", "monto": 150000,
      "descripcionSucursal": "Santiago", "descripcionUsuario": "EJEC01",
      "motivo": "Excedente remate"})";
  }
  // The rows land in printData.pagos; rutx is text here, where other fixtures give identifiers as
  // numbers.
  return R"({"footerText": "Documento válido sin enmiendas", "printData": {
    "folioInfo": [{"folio": 1234567, "descripcionUsuario": "EJEC01"}],
    "userInfo": {"rutx": "12345678", "dvx": "k", "nombres": "María José",
                 "apellidoPaterno": "González", "apellidoMaterno": "Lagos"},
    "destinoPago": 1, "productoDescripcion": "Cuenta corriente",
    "bancoDescripcion": "Banco Estado", "trfOperacion": "000123456789",
    "simboloMoneda": "$", "decimal": 0, "montoTotal": 2700000,
    "pagos": [)" + payments + "]}}";
}

using Form = Blocks (*)(const JobData&, const PrinterConfig&);

// Decoding and the configuration happen once, outside the timed loop, so each iteration measures
// only the form turning already-decoded data into blocks; DoNotOptimize keeps the unused result
// from being discarded.
void BM_Form(benchmark::State& state, Form form, const std::string& json) {
  const JobData data = decode(json);
  const PrinterConfig config = letter();
  for (auto _ : state) {
    Blocks blocks = form(data, config);
    benchmark::DoNotOptimize(blocks);
  }
}

namespace forms = ferrolo::templates;
// The JSON arguments are built once, when the benchmarks are registered, and not on each
// iteration.
BENCHMARK_CAPTURE(BM_Form, abono, forms::cvencida::AbonoOperacionCarteraBlocks,
                  std::string("{") + kClient + kAbono);
BENCHMARK_CAPTURE(BM_Form, liquidacion_15_operaciones,
                  forms::cvencida::LiquidacionOperacionCarteraBlocks,
                  liquidacion());
BENCHMARK_CAPTURE(BM_Form, cupon, forms::cvencida::CuponPlanPagoBlocks,
                  std::string("{") + kClient + kCupon);
// The dvalorado and excedente fixtures are whole documents and go in unchanged; only the cvencida
// client forms get "{" and kClient prepended.
BENCHMARK_CAPTURE(BM_Form, boleta, forms::dvalorado::BoletaGarantiaBlocks,
                  std::string(kBoleta));
BENCHMARK_CAPTURE(BM_Form, generic, forms::dvalorado::GenericPrintBlocks,
                  std::string(kGeneric));
BENCHMARK_CAPTURE(BM_Form, solicitud_18_pagos,
                  forms::excedente::SolicitudPagoBlocks, solicitud());

}  // namespace
