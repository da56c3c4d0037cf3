// 10,000 running property tweens on "x" and "scale.x" advanced once per
// frame by their manager, against direct writes of the same values into the
// same fields; reported as time per tween, their ratio, and heap
// allocations per frame (which must be zero in a steady frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "flixel/math/FlxBasePoint.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "support/AllocationCounter.h"

namespace {

using flixel::math::FlxBasePoint;
using flixel::tweens::FlxTweenManager;
using runtime::Dynamic;

using bench::allocations;

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60;

// The least sprite a property tween needs: a field and a nested point.
class BenchSprite : public runtime::Object {
  RUNTIME_OBJECT(BenchSprite)
 public:
  double x = 0;
  runtime::Ref<FlxBasePoint> scale = FlxBasePoint::get(1, 1).ref();
  FlxBasePoint* get_scale() const { return scale.get(); }
};

RUNTIME_REGISTER() {
  runtime::ClassBuilder<BenchSprite>("bench.BenchSprite").constructor<>().field("x", &BenchSprite::x).getter(
      "scale", &BenchSprite::get_scale);
}

struct Scene {
  runtime::Ref<FlxTweenManager> manager = runtime::make<FlxTweenManager>();
  std::vector<runtime::Ref<BenchSprite>> sprites;
  Scene() {
    auto values = runtime::makeAnon({{"x", Dynamic(100)}, {"scale.x", Dynamic(2)}});
    auto options = runtime::makeAnon({{"type", Dynamic(2)}});  // looping, never finishing here
    for (int i = 0; i < kTweens / 2; ++i) {
      sprites.push_back(runtime::make<BenchSprite>());
      manager->tween(Dynamic(sprites.back()), Dynamic(values), 1e12, Dynamic(options));
      manager->tween(Dynamic(sprites.back()), Dynamic(values), 1e12, Dynamic(options));
    }
    manager->update(kFrame);  // start values taken, scratch list sized
  }
};

// Two writes per tween, as each tween writes both properties.
void plainFrame(const std::vector<runtime::Ref<BenchSprite>>& sprites, double t) {
  for (const auto& sprite : sprites)
    for (int k = 0; k < 2; ++k) {
      sprite->x = 100 * t;
      sprite->scale->set_x(1 + t);
    }
}

void report(benchmark::State& state, long frameAllocations) {
  state.SetItemsProcessed(state.iterations() * kTweens);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(frameAllocations) / static_cast<double>(state.iterations()));
}

void ManagerPropertyTweens(benchmark::State& state) {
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

void ManagerOverDirectWriteRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Scene scene;
  Clock::duration managerTime{}, plainTime{};
  long frameAllocations = 0;
  double t = 0;
  for (auto _ : state) {
    long before = allocations;
    auto t0 = Clock::now();
    scene.manager->update(kFrame);
    auto t1 = Clock::now();
    frameAllocations += allocations - before;
    plainFrame(scene.sprites, t += 1e-6);
    auto t2 = Clock::now();
    managerTime += t1 - t0;
    plainTime += t2 - t1;
  }
  double frames = static_cast<double>(state.iterations());
  state.counters["ns/tween manager"] =
      std::chrono::duration<double, std::nano>(managerTime).count() / (frames * kTweens);
  state.counters["ns/tween direct"] = std::chrono::duration<double, std::nano>(plainTime).count() / (frames * kTweens);
  state.counters["ratio"] =
      std::chrono::duration<double>(managerTime).count() / std::chrono::duration<double>(plainTime).count();
  report(state, frameAllocations);
}

BENCHMARK(ManagerPropertyTweens);
BENCHMARK(ManagerOverDirectWriteRatio);

}  // namespace
