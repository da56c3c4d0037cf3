/*
 * Runs the benchmarks the command line selects, and exits with 1 on an unrecognized argument or a
 * failure recorded through `fail`.
 */
#include <benchmark/benchmark.h>

#include "runtime/Registry.h"
#include "support/Fail.h"

int main(int argc, char** argv) {
  runtime::Registry::registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return benchsupport::anyFailed ? 1 : 0;
}
