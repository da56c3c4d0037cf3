// Particles, flickers and paths in steady use. Each reports heap
// allocations per frame (zero once warm) and object counts; the particle
// and path loops are paired with a baseline in the same run and reported
// as ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "flixel/FlxObject.h"
#include "flixel/effects/FlxFlicker.h"
#include "flixel/effects/particles/FlxTypedEmitter.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/path/FlxPath.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "runtime/Bind.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;
using flixel::effects::particles::FlxParticle;
using flixel::effects::particles::FlxTypedEmitter;
using runtime::make;
using runtime::Ref;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60;

// Counts the particles it is given to make.
class CountingParticle : public FlxParticle {
  RUNTIME_OBJECT(CountingParticle)
 public:
  static inline int made = 0;
  void construct() {
    ++made;
    FlxParticle::construct();
  }
};

RUNTIME_REGISTER() {
  runtime::ClassBuilder<CountingParticle>("bench.CountingParticle", "flixel.effects.particles.FlxParticle")
      .constructor<>();
}

// A continuous emitter with `maxSize` 200 over 600 frames.
void ContinuousEmitterSteadyFrames(benchmark::State& state) {
  long steadyAllocations = 0, steadyFrames = 0;
  int made = 0;
  for (auto _ : state) {
    CountingParticle::made = 0;
    auto emitter = make<FlxTypedEmitter>();
    emitter->particleClass = CountingParticle::staticClassSlot();
    emitter->set_maxSize(200);
    emitter->start(false, 0.005);
    for (int frame = 0; frame < 600; ++frame) {
      const bool full = emitter->length >= 200;
      long before = allocations;
      emitter->update(kFrame);
      if (full) {
        steadyAllocations += allocations - before;
        ++steadyFrames;
      }
    }
    made = CountingParticle::made;
    emitter->destroy();
  }
  state.counters["particles made"] = made;
  state.counters["allocs/full frame"] =
      steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
}

// Seconds per update of an emitter whose `count` particles all live.
double updateCost(int count, int frames) {
  auto emitter = make<FlxTypedEmitter>();
  emitter->set_maxSize(count);
  emitter->lifespan->set(1e9);
  emitter->start(true);
  for (int i = 0; i < count; ++i) emitter->emitParticle();
  emitter->update(kFrame);
  // Processor time: the machine may be shared, and a ratio of wall times
  // would measure the neighbours.
  const std::clock_t t0 = std::clock();
  for (int i = 0; i < frames; ++i) emitter->update(kFrame);
  const double seconds = static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
  emitter->destroy();
  return seconds / frames;
}

// 4,000 live particles against 2,000 in the same run: near 2 when the cost
// grows with the particles alone.
void LiveParticlesRatio(benchmark::State& state) {
  double big = 0, small = 0;
  for (auto _ : state) {
    big += updateCost(4000, 100);
    small += updateCost(2000, 100);
  }
  state.counters["ratio 4000/2000"] = big / small;
}

// 1,000 flicker cycles, each run to its end, through the pooled flickers.
void FlickerCycles(benchmark::State& state) {
  using flixel::effects::FlxFlicker;
  auto saved = flixel::util::FlxTimer::globalManager;
  flixel::util::FlxTimer::globalManager = make<flixel::util::FlxTimerManager>();
  auto object = make<flixel::FlxObject>();
  double flickersMade = 0;
  for (auto _ : state) {
    const int32_t pooledBefore = FlxFlicker::_pool.get_length();
    std::vector<FlxFlicker*> seen;
    for (int cycle = 0; cycle < 1000; ++cycle) {
      FlxFlicker* flicker = FlxFlicker::flicker(object.get(), 0.05, 0.02);
      if (std::find(seen.begin(), seen.end(), flicker) == seen.end()) seen.push_back(flicker);
      while (FlxFlicker::isFlickering(object.get())) flixel::util::FlxTimer::globalManager->update(kFrame);
    }
    flickersMade = static_cast<double>(seen.size());
    benchmark::DoNotOptimize(pooledBefore);
  }
  state.counters["flickers used"] = flickersMade;
  flixel::util::FlxTimer::globalManager = saved;
}

// 100 objects each following a wrapping square path, against a plain loop
// writing the same kind of velocities.
void FollowingPathsRatio(benchmark::State& state) {
  constexpr int kPaths = 100, kUpdates = 10000;
  std::vector<Ref<flixel::FlxObject>> objects;
  for (int i = 0; i < kPaths; ++i) {
    auto object = make<flixel::FlxObject>(i, 0, 8, 8);
    auto path = make<flixel::path::FlxPath>();
    object->set_path(path.get());
    path->add(i, 0)->add(i + 40, 0)->add(i + 40, 40)->add(i, 40);
    path->start(std::nullopt, 120, flixel::path::FlxPath::MODE_WRAP_FORWARD);
    objects.push_back(object);
  }
  for (auto& o : objects) o->update(kFrame);
  double pathTime = 0, plainTime = 0;
  long pathAllocations = 0;
  int32_t freeChange = 0;
  for (auto _ : state) {
    const int32_t freeBefore = flixel::math::FlxBasePoint::pool().get_length();
    long before = allocations;
    auto t0 = Clock::now();
    for (int u = 0; u < kUpdates; ++u)
      for (auto& o : objects) o->path->update(kFrame);
    auto t1 = Clock::now();
    pathAllocations += allocations - before;
    freeChange = flixel::math::FlxBasePoint::pool().get_length() - freeBefore;
    for (int u = 0; u < kUpdates; ++u)
      for (auto& o : objects) {
        const double dx = 40 - o->x, dy = 40 - o->y, a = std::atan2(dy, dx);
        o->velocity->set(std::cos(a) * 120, std::sin(a) * 120);
      }
    auto t2 = Clock::now();
    pathTime += std::chrono::duration<double>(t1 - t0).count();
    plainTime += std::chrono::duration<double>(t2 - t1).count();
    benchmark::ClobberMemory();
  }
  state.counters["ratio path/plain"] = pathTime / plainTime;
  state.counters["allocs"] = static_cast<double>(pathAllocations);
  state.counters["point pool change"] = freeChange;
}

BENCHMARK(ContinuousEmitterSteadyFrames)->Iterations(3);
BENCHMARK(LiveParticlesRatio)->Iterations(3);
BENCHMARK(FlickerCycles)->Iterations(2);
BENCHMARK(FollowingPathsRatio)->Iterations(2);

}  // namespace
