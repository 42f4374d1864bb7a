// Rendering the pagaré: a one-page note with realistic data, logo and QR
// code, as a print request produces it.
#include <benchmark/benchmark.h>

#include "printer/config.h"
#include "templates/common/job_data.h"
#include "templates/cvencida/pagare_pdf.h"

namespace {

// One note's data: plan amounts as numbers with tasaInteres 1.5, the client's identifier as text
// and the representative's as a number, and fechaSis already in day/month/year.
constexpr char kNote[] = R"({
  "numeroOperacion": "778899001", "fechaSis": "05/03/2024",
  "detallePlan": {"nuevoSaldo": 1500000, "valorcuota": 125000,
                  "numerocuotas": 12, "tasaInteres": 1.5},
  "cliente": {"nombres": "María José", "apellidoPaterno": "Núñez",
              "apellidoMaterno": "Peña", "rutx": "12345678", "dvx": "k"},
  "direccionCliente": {"calleNumero": "Av. Providencia 1234",
                       "villaPoblacion": "Villa Los Aromos",
                       "departamento": "Depto 56",
                       "descripcionComuna": "PROVIDENCIA"},
  "representante": {"nombre": "Juan", "apellidoPaterno": "Pérez",
                    "apellidoMaterno": "Soto", "rut": 7654321, "dv": "5"}})";

// Only PaperSize is set; the other configuration fields keep their defaults. The data is decoded
// once, and the loop dereferences it without a check, so kNote must parse.
void BM_RenderPagarePDF(benchmark::State& state) {
  const auto data = ferrolo::templates::common::DecodeJobData(kNote);
  ferrolo::printer::PrinterConfig config;
  config.PaperSize = "Letter";
  for (auto _ : state) {
    auto pdf = ferrolo::templates::cvencida::RenderPagarePDF(*data, config);
    benchmark::DoNotOptimize(pdf);
    // A failed render marks the run as errored, so a broken template shows as an error instead of
    // an implausibly fast timing.
    if (!pdf) state.SkipWithError("render failed");
  }
}
BENCHMARK(BM_RenderPagarePDF)->Unit(benchmark::kMillisecond);

}  // namespace
