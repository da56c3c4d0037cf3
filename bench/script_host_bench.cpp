// The HScript host, each against a baseline in the same run: an empty
// one-argument hook called through the host's `call` against `Iris.call`
// of the same function (ratio, and heap allocations per host call); a
// bare-name read that falls back to the parent object against a read of a
// script variable (ratio); and building a host with every default variable
// against `Iris.new` plus `preset` of the same text (ratio).
#include <benchmark/benchmark.h>

#include <chrono>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "support/AllocationCounter.h"
#include "tempra/data/scripts/InterpEX.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tesmara/hscript/Parser.h"
#include "tesmara/iris/Iris.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::allocations;
using runtime::Dynamic;
using tempra::data::scripts::TempraIris;
using tesmara::iris::Iris;

constexpr int kCalls = 10000;
constexpr int kHosts = 50;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void HostCallAgainstIrisCall(benchmark::State& state) {
  auto host = TempraIris::fromString("function onUpdate(elapsed) {}", "bench");
  Dynamic args(runtime::makeArray({Dynamic(0.016)}));
  runtime::Array* list = args.asArray();
  Clock::duration viaHost{}, viaIris{};
  long counted = 0;
  for (auto _ : state) {
    long before = allocations.load();
    auto start = Clock::now();
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(host->call("onUpdate", list));
    viaHost += Clock::now() - start;
    counted += allocations.load() - before;
    start = Clock::now();
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(host->_script->call("onUpdate", args));
    viaIris += Clock::now() - start;
  }
  state.counters["ratio"] = seconds(viaHost) / seconds(viaIris);
  state.counters["allocs/call"] = static_cast<double>(counted) / (static_cast<double>(state.iterations()) * kCalls);
  host->stop();
}

// A parent with one plain field for the bare-name reads.
class BenchParent : public runtime::Object {
  RUNTIME_OBJECT(BenchParent)
 public:
  double health = 1;
};

RUNTIME_REGISTER() { runtime::ClassBuilder<BenchParent>("hostbench.Parent").field("health", &BenchParent::health); }

void ParentFieldReadAgainstVariableRead(benchmark::State& state) {
  auto parent = runtime::make<BenchParent>();
  auto interp = runtime::make<tempra::data::scripts::InterpEX>(Dynamic(parent));
  interp->variables->entries["mine"] = Dynamic(1.0);
  auto parser = runtime::make<tesmara::hscript::Parser>();
  auto viaParent = parser->parseString("var s = 0.0; for (i in 0...10000) s += health; s", Dynamic("p"));
  auto viaVariable = parser->parseString("var s = 0.0; for (i in 0...10000) s += mine; s", Dynamic("v"));
  Clock::duration parentTime{}, variableTime{};
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(interp->execute(viaParent));
    parentTime += Clock::now() - start;
    start = Clock::now();
    benchmark::DoNotOptimize(interp->execute(viaVariable));
    variableTime += Clock::now() - start;
  }
  state.counters["ratio"] = seconds(parentTime) / seconds(variableTime);
}

void HostBuildAgainstIrisPreset(benchmark::State& state) {
  const std::string code = "function onCreate() {}";
  Clock::duration hostTime{}, irisTime{};
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < kHosts; ++i) TempraIris::fromString(code, "bench")->stop();
    hostTime += Clock::now() - start;
    start = Clock::now();
    for (int i = 0; i < kHosts; ++i) {
      auto options = runtime::makeAnon({{runtime::Symbol("name"), Dynamic("bench")},
                                        {runtime::Symbol("autoRun"), Dynamic(false)},
                                        {runtime::Symbol("autoPreset"), Dynamic(false)}});
      auto script = runtime::make<Iris>(code, Dynamic(options));
      script->preset();
      script->execute();
      script->destroy();
    }
    irisTime += Clock::now() - start;
  }
  state.counters["ratio"] = seconds(hostTime) / seconds(irisTime);
}

}  // namespace

BENCHMARK(HostCallAgainstIrisCall)->Unit(benchmark::kMillisecond);
BENCHMARK(ParentFieldReadAgainstVariableRead)->Unit(benchmark::kMillisecond);
BENCHMARK(HostBuildAgainstIrisPreset)->Unit(benchmark::kMillisecond);
