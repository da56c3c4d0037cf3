// Checking 50 input actions of 4 key bindings each once per step, against
// reading the same key states directly; reported as time per step for both,
// their ratio, and heap allocations per step, which must be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxState.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/actions/FlxActionDigital.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "platform/app/Stage.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;

namespace State = flixel::input::FlxInputState;
// Both step methods walk these two sizes: 50 * 4 = 200 bindings a step.
constexpr int kActions = 50;
constexpr int kInputs = 4;

// The destructor body runs before the members are released, so FlxG::game is cleared while the
// game object still exists.
struct Bindings {
  // Only the step counter of the game is used; nothing is put on stage.
  runtime::Ref<flixel::FlxGame> game{new flixel::FlxGame()};
  runtime::Ref<flixel::input::keyboard::FlxKeyboard> keys =
      runtime::make<flixel::input::keyboard::FlxKeyboard>();
  std::vector<runtime::Ref<flixel::input::actions::FlxActionDigital>> actions;
  // Flat list of key codes in the order the actions received them: binding i of action a sits at a
  // * kInputs + i, which is how directStep finds it again.
  std::vector<int32_t> codes;

  Bindings() {
    flixel::FlxG::game = game.get();
    flixel::FlxG::keys = keys;
    for (int a = 0; a < kActions; ++a) {
      auto action = runtime::make<flixel::input::actions::FlxActionDigital>("action");
      for (int i = 0; i < kInputs; ++i) {
        // Codes cycle through 65 to 90, so 200 bindings share 26 keys: action 6 gets 89, 90, 65,
        // 66 as its offsets 24 to 27 wrap at 26.
        const int32_t code = 65 + (a * kInputs + i) % 26;
        action->addKey(code, i % 2 ? State::JUST_PRESSED : State::PRESSED);
        codes.push_back(code);
      }
      actions.push_back(action);
    }
    platform::input::KeyboardEvent key;
    key.keyCode = 65;
    key.charCode = 97;
    // One key down for code 65, with no key up after it. That code sits at flat positions 0, 26,
    // 52 and so on up to 182, all with an even i, so the eight actions holding it ask for PRESSED.
    platform::app::Stage::current().keyDown.dispatch(key);
  }
  ~Bindings() { flixel::FlxG::game = nullptr; }

  int actionStep() {
    // Each call is given a step number of its own before the keyboard is updated and the actions
    // are checked.
    ++game->stepCount;
    keys->update();
    int on = 0;
    for (const auto& action : actions) on += action->check();
    return on;
  }
  int directStep() {
    // The keyboard update is repeated here so that both timings carry its cost.
    keys->update();
    int on = 0;
    for (int a = 0; a < kActions; ++a) {
      bool any = false;
      for (int i = 0; i < kInputs; ++i) {
        const int32_t code = codes[a * kInputs + i];
        const bool hit =
            i % 2 ? keys->checkStatus(code, State::JUST_PRESSED)
                  : keys->checkStatus(code, State::PRESSED) || keys->checkStatus(code, State::JUST_PRESSED);
        // The hit is computed before this line, so a match doesn't end the loop early: a step
        // makes at least 200 status reads, and up to 300 when the 100 PRESSED bindings also need
        // their second read.
        any = any || hit;
      }
      on += any;
    }
    return on;
  }
};

void BM_ActionChecksAgainstDirectReads(benchmark::State& state) {
  Bindings b;
  // Ten steps run ahead of the loop, so whatever they allocate stays out of the count.
  for (int i = 0; i < 10; ++i) b.actionStep();
  using Clock = std::chrono::steady_clock;
  Clock::duration actionTime{}, directTime{};
  long allocs = 0;
  for (auto _ : state) {
    const long before = allocations;
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(b.actionStep());
    auto t1 = Clock::now();
    // Taken before directStep runs, so only the actions' allocations are counted.
    allocs += allocations - before;
    benchmark::DoNotOptimize(b.directStep());
    auto t2 = Clock::now();
    actionTime += t1 - t0;
    directTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const double actionNs = std::chrono::duration<double, std::nano>(actionTime).count() / n;
  const double directNs = std::chrono::duration<double, std::nano>(directTime).count() / n;
  state.counters["actions_ns/step"] = actionNs;
  state.counters["direct_ns/step"] = directNs;
  state.counters["ratio"] = directNs > 0 ? actionNs / directNs : 0;
  state.counters["allocs/step"] = static_cast<double>(allocs) / n;
  // The total is tested, not the rounded average: a single allocation in the whole run fails it.
  if (allocs != 0) state.SkipWithError("checking the actions allocated");
}
BENCHMARK(BM_ActionChecksAgainstDirectReads);

}  // namespace
