// Rendering the grid documents: the calibration checkerboard, the heaviest
// grid page, and a page the size of a typical stationery form.
#include <cstdio>

#include <benchmark/benchmark.h>

#include "base/log.h"
#include "templates/pdf.h"

namespace ferrolo::templates {
namespace {

printer::PrinterConfig letterGrid() {
  return {"as_pdf", 1, 130, 220, "Letter", 0, 0, 0, 0};
}

// Every render logs a line; keep them out of the report.
void silenceLog() {
  static std::FILE* const null = std::fopen("/dev/null", "w");
  SetLogOutput(null, false);
}

// Some forty texts in the sizes the forms use: labels, amounts, a name, a
// few rows of a table.
common::Blocks typicalForm() {
  common::Blocks blocks;
  const double sizes[] = {7, 8, 9, 10};
  for (int i = 0; i < 40; ++i) {
    blocks.push_back({10 + (i % 4) * 28, 12 + (i / 4) * 6,
                      i % 3 == 0 ? "$ 1.234.567" : "Operación N° 000123-4 ñ",
                      sizes[i % 4]});
  }
  return blocks;
}

void BM_RenderCalibration(benchmark::State& state) {
  silenceLog();
  const common::JobData data = common::JobData::object();
  const printer::PrinterConfig config = letterGrid();
  for (auto _ : state) {
    Result<std::string> pdf = RenderPDF("calibration", data, config);
    benchmark::DoNotOptimize(pdf);
  }
}
BENCHMARK(BM_RenderCalibration)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RenderTypicalForm(benchmark::State& state) {
  const common::Blocks blocks = typicalForm();
  const printer::PrinterConfig config = letterGrid();
  for (auto _ : state) {
    Result<std::string> pdf = renderBlocksPDF(blocks, config);
    benchmark::DoNotOptimize(pdf);
  }
}
BENCHMARK(BM_RenderTypicalForm)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ferrolo::templates
