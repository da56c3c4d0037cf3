// How fast a hostile script is stopped. An endless loop against its time
// budget (how far past the deadline it ends), and the memory bombs (a push
// loop, a doubling text) against the same work bounded by hand in the same
// run: a ratio near 1 says the caps end the bomb as soon as the work to
// reach them is done, and cost nothing on the way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "runtime/Error.h"
#include "runtime/ScriptBudget.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/Parser.h"

namespace {

using Clock = std::chrono::steady_clock;

runtime::Ref<tesmara::hscript::Expr> parse(const std::string& source) {
  auto parser = runtime::make<tesmara::hscript::Parser>();
  parser->allowJSON = parser->allowTypes = true;
  return parser->parseString(source);
}

// Seconds one run of `source` takes, through to the error that ends it.
double secondsToRun(const std::string& source, bool mustFail) {
  auto program = parse(source);
  auto interp = runtime::make<tesmara::hscript::Interp>();
  auto start = Clock::now();
  bool failed = false;
  try {
    interp->execute(program);
  } catch (const runtime::Error&) {
    failed = true;
  }
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return failed == mustFail ? seconds : -1;
}

// The bombs against the caps alone: the time budget, which would end them
// too, is moved out of reach.
void compare(benchmark::State& state, const std::string& bomb, const std::string& bounded) {
  const double limit = runtime::ScriptBudget::limitSeconds;
  runtime::ScriptBudget::limitSeconds = 1e9;
  double ours = 0, baseline = 0;
  for (auto _ : state) {
    double a = secondsToRun(bomb, true), b = secondsToRun(bounded, false);
    if (a < 0 || b < 0) {
      state.SkipWithError("a script did not end as expected");
      break;
    }
    ours += a;
    baseline += b;
  }
  runtime::ScriptBudget::limitSeconds = limit;
  state.counters["ms bomb"] = ours * 1000 / state.iterations();
  state.counters["ms bounded"] = baseline * 1000 / state.iterations();
  state.counters["ratio"] = ours / baseline;
}

void PushLoop(benchmark::State& state) {
  compare(state, "var a = []; while (true) a.push(1);",
          "var a = []; for (i in 0..." + std::to_string(tesmara::hscript::Interp::maxArrayLength) + ") a.push(1);");
}

void DoublingText(benchmark::State& state) {
  compare(state, "var s = 'ab'; while (true) s += s;", "var s = 'ab'; for (i in 0...24) s += s;");
}

void EndlessLoop(benchmark::State& state) {
  const double limit = runtime::ScriptBudget::limitSeconds;
  runtime::ScriptBudget::limitSeconds = 0.1;
  double late = 0;
  for (auto _ : state) late += secondsToRun("while (true) {}", true) - 0.1;
  runtime::ScriptBudget::limitSeconds = limit;
  state.counters["ms past the 100 ms budget"] = late * 1000 / state.iterations();
}

BENCHMARK(PushLoop)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DoublingText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EndlessLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
