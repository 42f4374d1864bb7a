// The benchmarks run with the heap settings of the service.
#include <benchmark/benchmark.h>

#include "platform/memory.h"

int main(int argc, char** argv) {
  ferrolo::platform::ConfigureHeap();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
