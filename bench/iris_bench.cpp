// The script front object and static extensions, each against a baseline in
// the same run: `Iris.call` of an empty one-argument function against
// calling the same function value directly (ratio, and heap allocations per
// `Iris.call`), and 10^5 String method calls in a script with the
// "StringTools" and "Lambda" entries active against the same loop with none
// (ratio), since every method call asks the active entries first.
#include <benchmark/benchmark.h>

#include <chrono>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Reflect.h"
#include "support/AllocationCounter.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/Parser.h"
#include "tesmara/iris/Iris.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::allocations;
using runtime::Dynamic;
using tesmara::iris::Iris;

constexpr int kCalls = 10000;
constexpr int kMethodCalls = 100000;

runtime::Ref<Iris> quietScript(const std::string& code) {
  auto options = runtime::makeAnon({{runtime::Symbol("name"), Dynamic("bench")},
                                    {runtime::Symbol("autoRun"), Dynamic(true)},
                                    {runtime::Symbol("autoPreset"), Dynamic(false)}});
  return runtime::make<Iris>(code, Dynamic(options));
}

void IrisCallAgainstDirectCall(benchmark::State& state) {
  auto script = quietScript("function f(a) {}");
  Dynamic f = script->get("f");
  Dynamic args(runtime::makeArray({Dynamic(1)}));
  runtime::Array* list = args.asArray();
  Clock::duration viaIris{}, direct{};
  long counted = 0;
  for (auto _ : state) {
    long before = allocations.load();
    auto start = Clock::now();
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(script->call("f", args));
    viaIris += Clock::now() - start;
    counted += allocations.load() - before;
    start = Clock::now();
    for (int i = 0; i < kCalls; ++i)
      benchmark::DoNotOptimize(runtime::Reflect::callMethod(Dynamic(), f, runtime::Args(list->items)));
    direct += Clock::now() - start;
  }
  double runs = static_cast<double>(state.iterations());
  state.counters["ratio"] = std::chrono::duration<double>(viaIris).count() / std::chrono::duration<double>(direct).count();
  state.counters["allocs/call"] = static_cast<double>(counted) / (runs * kCalls);
  Iris::destroyAll();
}

void StringMethodWithUsingsAgainstNone(benchmark::State& state) {
  auto parser = runtime::make<tesmara::hscript::Parser>();
  auto loop = parser->parseString("var n = 0; for (i in 0..." + std::to_string(kMethodCalls) +
                                  ") n += s.charCodeAt(1); n");
  auto setUp = parser->parseString("using StringTools; using Lambda;");
  auto with = runtime::make<tesmara::hscript::Interp>();
  auto without = runtime::make<tesmara::hscript::Interp>();
  with->execute(setUp);
  for (auto* interp : {with.get(), without.get()}) interp->setVar("s", Dynamic("abc"));
  Clock::duration active{}, none{};
  for (auto _ : state) {
    auto start = Clock::now();
    Dynamic a = with->execute(loop);
    active += Clock::now() - start;
    start = Clock::now();
    Dynamic b = without->execute(loop);
    none += Clock::now() - start;
    if (!(a == b) || a.asInt() != 98 * kMethodCalls) state.SkipWithError(("wrong result " + a.toString()).c_str());
  }
  state.counters["ratio"] = std::chrono::duration<double>(active).count() / std::chrono::duration<double>(none).count();
}

}  // namespace

BENCHMARK(IrisCallAgainstDirectCall)->Unit(benchmark::kMillisecond);
BENCHMARK(StringMethodWithUsingsAgainstNone)->Unit(benchmark::kMillisecond);
