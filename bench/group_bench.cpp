// One frame (update and draw) over a group of 10,000 moving objects against
// a plain loop doing the same calls on the same objects, reported as time
// per member, the ratio of the two, and heap allocations per frame, which
// must be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/group/FlxTypedGroup.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;
constexpr int kMembers = 10000;
constexpr double kElapsed = 1.0 / 60;

struct Scene {
  runtime::Ref<flixel::group::FlxTypedGroup> group = runtime::make<flixel::group::FlxTypedGroup>();
  std::vector<runtime::Ref<flixel::FlxObject>> objects;
  flixel::CameraList cameras{runtime::make<flixel::FlxCamera>(0, 0, 1280, 720, 1)};

  Scene() {
    group->set_cameras(&cameras);
    for (int i = 0; i < kMembers; ++i) {
      auto o = runtime::make<flixel::FlxObject>(i % 1280, i % 720, 8, 8);
      o->velocity->set(i % 17, i % 13);
      o->drag->set(1, 1);
      objects.push_back(o);
      group->add(o.get());
    }
  }
  void groupFrame() {
    group->update(kElapsed);
    group->draw();
  }
  // What the group does, without the group: the same flags, the same calls.
  void plainFrame() {
    for (const auto& o : objects)
      if (o->exists && o->active) o->update(kElapsed);
    for (const auto& o : objects)
      if (o->exists && o->visible) o->draw();
  }
};

double secondsOf(void (Scene::*frame)(), Scene& scene) {
  const auto start = std::chrono::steady_clock::now();
  (scene.*frame)();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_GroupFrameAgainstPlainLoop(benchmark::State& state) {
  Scene scene;
  scene.groupFrame();  // warm
  long allocated = 0;
  double groupSeconds = 0;
  double plainSeconds = 0;
  for (auto _ : state) {
    const long before = allocations;
    groupSeconds += secondsOf(&Scene::groupFrame, scene);
    allocated += allocations - before;
    plainSeconds += secondsOf(&Scene::plainFrame, scene);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["group ns/member"] = groupSeconds / frames / kMembers * 1e9;
  state.counters["plain ns/member"] = plainSeconds / frames / kMembers * 1e9;
  state.counters["ratio"] = plainSeconds > 0 ? groupSeconds / plainSeconds : 0;
  state.counters["allocs/frame"] = static_cast<double>(allocated) / frames;
  if (allocated != 0) state.SkipWithError("the group frame allocated");
}
BENCHMARK(BM_GroupFrameAgainstPlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace
