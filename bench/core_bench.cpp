// The frame loop's own cost: frame events on a fake clock, each running one
// step and one draw of a state with 10,000 plug-ins, against a plain loop
// calling the same update and draw on the same objects; reported as time per
// object, their ratio, and heap allocations per frame (which must be zero in
// a steady frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxState.h"
#include "flixel/system/frontEnds/PluginFrontEnd.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;

constexpr int kObjects = 10000;

class Counter : public flixel::FlxBasic {
 public:
  void update(double elapsed) override { total += elapsed; }
  void draw() override { ++draws; }
  double total = 0;
  long draws = 0;
};

struct Scene {
  runtime::Ref<flixel::FlxGame> game;
  std::vector<runtime::Ref<Counter>> objects;
  int32_t now = 0;
  Scene() {
    game = runtime::make<flixel::FlxGame>(1280, 720, flixel::FlxGame::InitialState(), 60, 60, true);
    game->getTimer = [this] { return now; };
    game->addToStage();
    for (int i = 0; i < kObjects; ++i) {
      objects.push_back(runtime::make<Counter>());
      flixel::FlxG::plugins->addPlugin(objects.back().get());
    }
    frame();  // the first frame sizes every scratch list
  }
  ~Scene() { objects.clear(); }
  // One frame of exactly one step, called as the stage's frame event calls
  // it (the platform dispatcher's own copy of its listener list is left out).
  void frame() {
    now += 17;
    game->guarded(&flixel::FlxGame::onEnterFrame);
  }
  void plainFrame() {
    for (const auto& o : objects)
      if (o->exists && o->active) o->update(1.0 / 60);
    for (const auto& o : objects)
      if (o->exists && o->visible) o->draw();
  }
};

void report(benchmark::State& state, long frameAllocations) {
  state.SetItemsProcessed(state.iterations() * kObjects);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(frameAllocations) / static_cast<double>(state.iterations()));
}

// Both in alternation within one run, so the ratio compares like with like.
void GameFrameOverPlainLoop(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Scene scene;
  Clock::duration gameTime{}, plainTime{};
  long frameAllocations = 0;
  for (auto _ : state) {
    long before = allocations;
    auto t0 = Clock::now();
    scene.frame();
    auto t1 = Clock::now();
    frameAllocations += allocations - before;
    scene.plainFrame();
    auto t2 = Clock::now();
    gameTime += t1 - t0;
    plainTime += t2 - t1;
    benchmark::ClobberMemory();
  }
  double frames = static_cast<double>(state.iterations());
  state.counters["ns/object game"] = std::chrono::duration<double, std::nano>(gameTime).count() / (frames * kObjects);
  state.counters["ns/object plain"] =
      std::chrono::duration<double, std::nano>(plainTime).count() / (frames * kObjects);
  state.counters["ratio"] =
      std::chrono::duration<double>(gameTime).count() / std::chrono::duration<double>(plainTime).count();
  report(state, frameAllocations);
}

BENCHMARK(GameFrameOverPlainLoop);

}  // namespace
