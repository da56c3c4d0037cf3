// One update of 1,000 animated sprites (motion plus a looping 8-frame
// animation at 60 fps, so most updates change frame) against a plain loop
// advancing the same timers and frame indices in flat arrays, reported as
// time per sprite, the ratio of the two, and heap allocations per frame,
// which must be zero. A second benchmark times the same update over a few
// to many sprites: where all of them stay in the nearest cache it shows the
// work of an update, and the rise from there what its cache misses cost.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimationController.h"
#include "platform/display/BitmapData.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;
constexpr int kSprites = 1000;
constexpr int kFrames = 8;
constexpr double kElapsed = 1.0 / 60;
constexpr double kRate = 60;

struct Plain {
  double timer = 0;
  int32_t position = 0;
  int32_t index = 0;
  double x = 0;
  double velocity = 1;
};

struct Scene {
  std::vector<runtime::Ref<flixel::FlxSprite>> sprites;
  std::vector<Plain> plain;
  std::vector<int32_t> list{0, 1, 2, 3, 4, 5, 6, 7};

  explicit Scene(int count = kSprites) : plain(size_t(count)) {
    auto sheet = runtime::make<platform::display::BitmapData>(kFrames * 16, 16, true, 0xFF3366AAu);
    for (int i = 0; i < count; ++i) {
      auto sprite = runtime::make<flixel::FlxSprite>(double(i), 0.0);
      sprite->loadGraphic(runtime::Dynamic(sheet), true, 16, 16);
      sprite->velocity->set(1, 0);
      sprite->animation->add("run", list, kRate * (1 + (i % 3)));
      sprite->animation->play("run");
      sprites.push_back(sprite);
    }
  }
  void spriteFrame() {
    for (auto& sprite : sprites) sprite->update(kElapsed);
  }
  void plainFrame() {
    const double duration = 1 / kRate;
    for (Plain& p : plain) {
      p.x += p.velocity * kElapsed;
      p.timer += kElapsed;
      while (p.timer > duration) {
        p.timer -= duration;
        p.position = p.position == kFrames - 1 ? 0 : p.position + 1;
        p.index = list[size_t(p.position)];
      }
    }
    benchmark::DoNotOptimize(plain.data());
  }
};

template <class F>
double secondsOf(F f, Scene& scene) {
  const auto start = std::chrono::steady_clock::now();
  (scene.*f)();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AnimatedSpritesAgainstPlainLoop(benchmark::State& state) {
  Scene scene;
  scene.spriteFrame();  // warm the pools
  long allocated = 0;
  double spriteSeconds = 0;
  double plainSeconds = 0;
  for (auto _ : state) {
    const long before = allocations;
    spriteSeconds += secondsOf(&Scene::spriteFrame, scene);
    allocated += allocations - before;
    plainSeconds += secondsOf(&Scene::plainFrame, scene);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["sprite ns/sprite"] = spriteSeconds / frames / kSprites * 1e9;
  state.counters["plain ns/sprite"] = plainSeconds / frames / kSprites * 1e9;
  state.counters["ratio"] = plainSeconds > 0 ? spriteSeconds / plainSeconds : 0;
  state.counters["allocs/frame"] = static_cast<double>(allocated) / frames;
  if (allocated != 0) state.SkipWithError("the sprite update allocated");
}
BENCHMARK(BM_AnimatedSpritesAgainstPlainLoop)->Unit(benchmark::kMillisecond);

void BM_AnimatedSpriteUpdateBySceneSize(benchmark::State& state) {
  const int count = int(state.range(0));
  Scene scene(count);
  scene.spriteFrame();
  for (auto _ : state) scene.spriteFrame();
  state.counters["sprite ns/sprite"] =
      benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatedSpriteUpdateBySceneSize)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
