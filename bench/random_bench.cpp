// The seeded generator against a bare std::minstd_rand loop (the same
// Lehmer generator), and chains of weak point temporaries against plain
// value arithmetic. Both report their time ratio to the baseline and the
// heap allocations made while measuring, which must be zero.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>

#include "flixel/math/FlxPoint.h"
#include "flixel/math/FlxRandom.h"
#include "platform/geom/Point.h"
#include "support/AllocationCounter.h"

namespace {

using flixel::math::FlxPoint;
using flixel::math::FlxRandom;
using Clock = std::chrono::steady_clock;

constexpr int kDraws = 10'000'000;
constexpr int kChains = 1'000'000;

// Times one call of f on a clock that never steps back; each side does its whole loop inside f, so
// reading the clock costs next to nothing per draw.
template <class F>
double seconds(F&& f) {
  auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The generator is made once, outside the counted span, and both sides start again from seed 1 in
// each iteration, so every iteration repeats the same work.
void BM_RandomDrawsVsMinstdRand(benchmark::State& state) {
  auto random = runtime::make<FlxRandom>(1);
  double baseline = 0, measured = 0;
  // This total hides the global counter of the same name inside the function, hence the bench::
  // prefix below.
  long allocations = 0;
  for (auto _ : state) {
    std::minstd_rand bare(1);
    baseline += seconds([&] {
      uint32_t sum = 0;
      // The remainder gives 0 to 99, the range asked of randomInt. The sum stays at or below
      // 990,000,000, so 32 bits hold it.
      for (int i = 0; i < kDraws; ++i) sum += static_cast<uint32_t>(bare() % 100);
      benchmark::DoNotOptimize(sum);
    });
    random->set_currentSeed(1);
    long before = bench::allocations.load();
    measured += seconds([&] {
      int64_t sum = 0;
      for (int i = 0; i < kDraws; ++i) sum += random->randomInt(0, 99);
      benchmark::DoNotOptimize(sum);
    });
    allocations += bench::allocations.load() - before;
  }
  // Total over total across the iterations: 0.06 s against 0.03 s gives 2.
  state.counters["ratio"] = measured / baseline;
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_RandomDrawsVsMinstdRand)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RawGenerateVsMinstdRand(benchmark::State& state) {
  auto random = runtime::make<FlxRandom>(1);
  double baseline = 0, measured = 0;
  long allocations = 0;
  for (auto _ : state) {
    std::minstd_rand bare(1);
    baseline += seconds([&] {
      // Raw draws go up to 2,147,483,646, so ten million of them can reach about 2.1e16 and need
      // 64 bits.
      uint64_t sum = 0;
      for (int i = 0; i < kDraws; ++i) sum += bare();
      benchmark::DoNotOptimize(sum);
    });
    random->set_currentSeed(1);
    long before = bench::allocations.load();
    measured += seconds([&] {
      double sum = 0;
      for (int i = 0; i < kDraws; ++i) sum += random->generate();
      benchmark::DoNotOptimize(sum);
    });
    allocations += bench::allocations.load() - before;
  }
  state.counters["ratio"] = measured / baseline;
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_RawGenerateVsMinstdRand)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WeakPointChainsVsPlainValues(benchmark::State& state) {
  FlxPoint p = FlxPoint::get();
  // One chain from (0, 0) with i = 0: adding (0, 1) and subtracting (0.5, 0) gives (-0.5, 1); the
  // sum is (1, 6), so p becomes (0.5, 7) and, halved, (0.25, 3.5). The baseline must keep the same
  // steps for the ratio to mean anything.
  auto chain = [&](int i) {
    double k = i & 7;
    p->addPoint(FlxPoint::weak(k, 1))->subtractPoint(FlxPoint::weak(0.5, k));
    FlxPoint sum = FlxPoint::weak(1, 2) + FlxPoint::weak(k, 4);
    // The halving keeps p small however many chains run: x can't pass 14.5, as k is at most 7.
    p->addPoint(sum)->scale(0.5);
    // The sum is a named point, not a weak temporary, so it is given back by hand, and only after
    // addPoint has read it.
    sum->put();
  };
  chain(0);  // the pool reaches its peak of points in use
  double baseline = 0, measured = 0;
  long allocations = 0;
  for (auto _ : state) {
    platform::geom::Point v;
    baseline += seconds([&] {
      for (int i = 0; i < kChains; ++i) {
        double k = i & 7;
        // Hides k from the optimizer, which could otherwise work out much of the plain arithmetic
        // ahead of time.
        benchmark::DoNotOptimize(k);
        v = v.add({k, 1}).subtract({0.5, k});
        platform::geom::Point sum = platform::geom::Point(1, 2).add({k, 4});
        v = v.add(sum);
        v = {v.x * 0.5, v.y * 0.5};
        benchmark::DoNotOptimize(v);
      }
    });
    long before = bench::allocations.load();
    measured += seconds([&] {
      for (int i = 0; i < kChains; ++i) chain(i);
      benchmark::DoNotOptimize(p->x);
    });
    allocations += bench::allocations.load() - before;
  }
  state.counters["ratio"] = measured / baseline;
  state.counters["allocations"] = static_cast<double>(allocations);
  // Pairs with the get at the top; p is in use until the last chain has run.
  p->put();
}
BENCHMARK(BM_WeakPointChainsVsPlainValues)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
