// One input step (keyboard, mouse and touch updates with the pointer moving
// and keys and buttons held) against a plain loop ageing the same number of
// input states; reported as time per step, their ratio, and heap
// allocations per step, which must be zero once warm in steps without a
// release.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/touch/FlxTouchManager.h"
#include "platform/app/Stage.h"
#include "runtime/Function.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;

struct Inputs {
  runtime::Ref<flixel::input::keyboard::FlxKeyboard> keys = runtime::make<flixel::input::keyboard::FlxKeyboard>();
  runtime::Ref<flixel::input::mouse::FlxMouse> mouse = runtime::make<flixel::input::mouse::FlxMouse>(nullptr);
  runtime::Ref<flixel::input::touch::FlxTouchManager> touches = runtime::make<flixel::input::touch::FlxTouchManager>();
  Inputs() {
    flixel::FlxG::camera = runtime::make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
    flixel::FlxG::mouse = mouse;
    auto& stage = platform::app::Stage::current();
    platform::input::KeyboardEvent key;
    key.keyCode = 65;
    key.charCode = 97;
    stage.keyDown.dispatch(key);
    platform::input::MouseEvent button;
    stage.mouseDown.dispatch(button);
    platform::input::TouchEvent finger;
    finger.touchPointID = 1;
    stage.touchBegin.dispatch(finger);
  }
  void step(int i) {
    auto& stage = platform::app::Stage::current();
    stage.setMousePosition(i % 1280, (i * 7) % 720);
    platform::input::TouchEvent move;
    move.touchPointID = 1;
    move.stageX = i % 1280;
    // The manager's handler directly: the platform dispatcher copies its
    // listener list per event, which is not the input layer's cost.
    touches->handleTouchMove(move);
    keys->update();
    mouse->update();
    touches->update();
  }
};

void BM_InputStep(benchmark::State& state) {
  Inputs inputs;
  for (int i = 0; i < 10; ++i) inputs.step(i);  // warm: pools and scratch points exist
  long total = 0;
  int i = 0;
  for (auto _ : state) {
    long before = allocations;
    inputs.step(++i);
    total += allocations - before;
  }
  state.counters["allocs/step"] = static_cast<double>(total) / static_cast<double>(state.iterations());
  if (total != 0) state.SkipWithError("the input step allocated");
}
BENCHMARK(BM_InputStep);

// The same number of state machines aged by a bare loop.
void BM_PlainStateLoop(benchmark::State& state) {
  std::vector<int> current(103, 1), last(103, 1);
  for (auto _ : state) {
    for (size_t k = 0; k < current.size(); ++k) {
      if (last[k] == 2 && current[k] == 2) current[k] = 1;
      last[k] = current[k];
    }
    benchmark::DoNotOptimize(current.data());
  }
}
BENCHMARK(BM_PlainStateLoop);

}  // namespace
