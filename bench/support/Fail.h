#pragma once
// A benchmark that cannot measure what it is for (its screen did not open
// over the built content): the run goes on to the other benchmarks and the
// program then ends with a failure status, so a check that runs every
// program catches it. A missing device (display, GL, audio) is not one:
// those benchmarks skip with an error and the status stays 0.

#include <benchmark/benchmark.h>

#include <string>

namespace benchsupport {

inline bool anyFailed = false;

inline void fail(benchmark::State& state, const std::string& why) {
  anyFailed = true;
  state.SkipWithError(why.c_str());
}

}  // namespace benchsupport
