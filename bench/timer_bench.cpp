// 10,000 idle timers advanced once per frame by their manager, against a
// plain loop doing the same counting over the same timer objects; reported
// as time per timer, their ratio, and heap allocations per frame (which
// must be zero in a steady frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "support/AllocationCounter.h"

namespace {

using flixel::util::FlxTimer;
using flixel::util::FlxTimerManager;

using bench::allocations;

constexpr int kTimers = 10000;
constexpr double kFrame = 1.0 / 60;

struct Scene {
  runtime::Ref<FlxTimerManager> manager = runtime::make<FlxTimerManager>();
  std::vector<runtime::Ref<FlxTimer>> timers;
  Scene() {
    // Long enough never to fire during a run.
    for (int i = 0; i < kTimers; ++i) {
      timers.push_back(runtime::make<FlxTimer>(manager.get()));
      timers.back()->start(1e12, runtime::makeFunction([](runtime::Args) { return runtime::Dynamic(); }), 0);
    }
    manager->update(kFrame);  // the first frame sizes the scratch list
  }
};

// What a manager must do at the least: the same tests and the same sum.
void plainFrame(const std::vector<runtime::Ref<FlxTimer>>& timers) {
  for (const auto& t : timers) {
    FlxTimer* timer = t.get();
    if (!timer->active || timer->finished || timer->time < 0) continue;
    timer->_timeCounter += kFrame;
    if (timer->_timeCounter >= timer->time) ++timer->_loopsCounter;
  }
}

// Allocations counted around the frame calls only, not the harness.
void report(benchmark::State& state, long frameAllocations) {
  state.SetItemsProcessed(state.iterations() * kTimers);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(frameAllocations) / static_cast<double>(state.iterations()));
}

void ManagerIdleTimers(benchmark::State& state) {
  Scene scene;
  long frameAllocations = 0;
  for (auto _ : state) {
    long before = allocations;
    scene.manager->update(kFrame);
    frameAllocations += allocations - before;
    benchmark::ClobberMemory();
  }
  report(state, frameAllocations);
}

void PlainLoopIdleTimers(benchmark::State& state) {
  Scene scene;
  long frameAllocations = 0;
  for (auto _ : state) {
    long before = allocations;
    plainFrame(scene.timers);
    frameAllocations += allocations - before;
    benchmark::ClobberMemory();
  }
  report(state, frameAllocations);
}

// Both in alternation within one run, so the ratio compares like with like.
void ManagerOverPlainRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Scene scene;
  Clock::duration managerTime{}, plainTime{};
  long frameAllocations = 0;
  for (auto _ : state) {
    long before = allocations;
    auto t0 = Clock::now();
    scene.manager->update(kFrame);
    auto t1 = Clock::now();
    frameAllocations += allocations - before;
    plainFrame(scene.timers);
    auto t2 = Clock::now();
    managerTime += t1 - t0;
    plainTime += t2 - t1;
  }
  double frames = static_cast<double>(state.iterations());
  state.counters["ns/timer manager"] =
      std::chrono::duration<double, std::nano>(managerTime).count() / (frames * kTimers);
  state.counters["ns/timer plain"] = std::chrono::duration<double, std::nano>(plainTime).count() / (frames * kTimers);
  state.counters["ratio"] = std::chrono::duration<double>(managerTime).count() /
                            std::chrono::duration<double>(plainTime).count();
  report(state, frameAllocations);
}

BENCHMARK(ManagerIdleTimers);
BENCHMARK(PlainLoopIdleTimers);
BENCHMARK(ManagerOverPlainRatio);

}  // namespace
