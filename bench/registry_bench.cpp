// Reflective access against direct C++ access to the same members: a named
// field read through a getter, a named property write, and a method call,
// each reported with the heap allocations it makes per call.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "runtime/Bind.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;

// The object both sides work on: the direct benchmarks call its methods through a raw pointer, the
// reflective ones reach the same methods by the names registered below.
class Probe : public runtime::Object {
  RUNTIME_OBJECT(Probe)
 public:
  double get_x() const { return x_; }
  double set_x(double v) { return x_ = v; }
  // Reading x_ makes the result depend on the object as well as the arguments. The cast truncates
  // 1.5 to 1, so add(0, 2) returns 3.
  int32_t add(int32_t a, int32_t b) { return a + b + static_cast<int32_t>(x_); }
  bool flag = true;

 private:
  double x_ = 1.5;
};

// These names must match the Symbols built in the benchmarks; changing one side alone breaks the
// lookup.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<Probe>("bench.Probe")
      .constructor<>()
      .property("x", &Probe::get_x, &Probe::set_x)
      .field("flag", &Probe::flag)
      .method("add", &Probe::add);
}

// Call it after the loop, with a count read just before it, so that setup stays out. The division
// is done here because the counter carries no averaging flag: 2000 allocations in 1000 iterations
// report 2.
void reportAllocations(benchmark::State& state, long before) {
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
}

void DirectRead(benchmark::State& state) {
  auto p = runtime::make<Probe>();
  Probe* raw = p.get();
  // Once the pointer has escaped, the compiler can't assume it knows the object's fields. p still
  // owns the object and must outlive the loop.
  benchmark::DoNotOptimize(raw);
  for (auto _ : state) benchmark::DoNotOptimize(raw->get_x());
}

void ReflectRead(benchmark::State& state) {
  runtime::Dynamic p(runtime::make<Probe>());
  // Built before the counter is read, so making the symbol isn't charged to the reads.
  runtime::Symbol x("x");
  long before = allocations;
  for (auto _ : state) benchmark::DoNotOptimize(runtime::Reflect::getProperty(p, x));
  reportAllocations(state, before);
}

void DirectWrite(benchmark::State& state) {
  auto p = runtime::make<Probe>();
  Probe* raw = p.get();
  benchmark::DoNotOptimize(raw);
  double v = 0;
  // A new value each time keeps the write from being the same store repeated.
  for (auto _ : state) benchmark::DoNotOptimize(raw->set_x(v += 1));
}

void ReflectWrite(benchmark::State& state) {
  runtime::Dynamic p(runtime::make<Probe>());
  runtime::Symbol x("x");
  double v = 0;
  long before = allocations;
  // The value is wrapped inside the loop, so any cost of the wrapping counts as part of the write.
  for (auto _ : state) runtime::Reflect::setProperty(p, x, runtime::Dynamic(v += 1));
  reportAllocations(state, before);
}

void DirectCall(benchmark::State& state) {
  auto p = runtime::make<Probe>();
  Probe* raw = p.get();
  benchmark::DoNotOptimize(raw);
  int32_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(raw->add(i++, 2));
}

void ReflectCall(benchmark::State& state) {
  runtime::Dynamic p(runtime::make<Probe>());
  runtime::Symbol add("add");
  int32_t i = 0;
  long before = allocations;
  for (auto _ : state) {
    // The argument array is rebuilt for each call, since a reflective caller has to pay for it
    // too.
    runtime::Dynamic args[] = {runtime::Dynamic(i++), runtime::Dynamic(2)};
    benchmark::DoNotOptimize(runtime::Reflect::call(p, add, args));
  }
  reportAllocations(state, before);
}

// Direct and reflective runs side by side, so the ratio comes from one run.
BENCHMARK(DirectRead);
BENCHMARK(ReflectRead);
BENCHMARK(DirectWrite);
BENCHMARK(ReflectWrite);
BENCHMARK(DirectCall);
BENCHMARK(ReflectCall);

}  // namespace
