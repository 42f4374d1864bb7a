// The formatting library on the sizes a print job brings: decoding a body of
// up to 1 MiB, and the per-field formatting a form does.
#include <string>

#include <benchmark/benchmark.h>

#include "templates/common/boleta_utils.h"

namespace ferrolo::templates::common {
namespace {

// About 1 MiB of small records, the largest body the print endpoint reads.
std::string largeBody() {
  std::string s = R"({"printData":{"pagos":[)";
  for (int i = 0; s.size() < (1 << 20) - 100; ++i) {
    if (i > 0) s += ',';
    s += R"({"folio":)" + std::to_string(1000000 + i) +
         R"(,"monto":"$ 1.234.567","fecha":"2024-03-05"})";
  }
  return s + "]}}";
}

void BM_DecodeJobData1MiB(benchmark::State& state) {
  const std::string body = largeBody();
  for (auto _ : state) benchmark::DoNotOptimize(DecodeJobData(body));
  state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_DecodeJobData1MiB)->Unit(benchmark::kMillisecond);

void BM_DecodeJobDataDeepestNesting(benchmark::State& state) {
  const std::string body(10000, '[');
  const std::string deep = body + std::string(10000, ']');
  for (auto _ : state) benchmark::DoNotOptimize(DecodeJobData(deep));
}
BENCHMARK(BM_DecodeJobDataDeepestNesting)->Unit(benchmark::kMicrosecond);

void BM_FormatAmountCL(benchmark::State& state) {
  const JobData amount(1234567.5);
  for (auto _ : state) benchmark::DoNotOptimize(FormatAmountCL(amount, "$", 2));
}
BENCHMARK(BM_FormatAmountCL);

void BM_FormatAmountCLText(benchmark::State& state) {
  const JobData amount("$ 1.234.567");
  for (auto _ : state) benchmark::DoNotOptimize(FormatAmountCL(amount, "$", 0));
}
BENCHMARK(BM_FormatAmountCLText);

void BM_LookupString(benchmark::State& state) {
  const JobData data = *DecodeJobData(
      R"({"printData":{"userInfo":{"rutx":12345678,"dvx":"k"}}})");
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookupString(data, "printData.userInfo.rutx"));
  }
}
BENCHMARK(BM_LookupString);

void BM_AmountToWords(benchmark::State& state) {
  const JobData amount(987654321.0);
  for (auto _ : state) benchmark::DoNotOptimize(AmountToWords(amount, "CLP"));
}
BENCHMARK(BM_AmountToWords);

void BM_FechaEscrita(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(FechaEscrita("2024-03-05T23:30:00-03:00"));
  }
}
BENCHMARK(BM_FechaEscrita);

// A long free text field, as the boleta de garantía wraps.
void BM_WrapWords(benchmark::State& state) {
  std::string text;
  while (text.size() < 10000) text += "El banco pagará a la orden de ñandú ";
  for (auto _ : state) benchmark::DoNotOptimize(WrapWords(text, 80));
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_WrapWords);

}  // namespace
}  // namespace ferrolo::templates::common
