// One player's controls read as the game reads them every step (the 31
// properties, then the 28 member actions by name) with the keyboard scheme
// and two gamepads bound, against reading the same key states from the
// keyboard directly; reported as time per step for both, their ratio, and
// heap allocations per step, which must be zero.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxState.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/actions/FlxInputDevice.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "platform/app/Stage.h"
#include "support/AllocationCounter.h"
#include "tempra/data/Controls.h"

namespace {

using bench::allocations;
using tempra::data::Controls;
using tempra::data::KeyboardScheme;
namespace State = flixel::input::FlxInputState;

struct Player {
  // Only the step counter of the game is used; nothing is put on stage.
  runtime::Ref<flixel::FlxGame> game{new flixel::FlxGame()};
  runtime::Ref<flixel::input::keyboard::FlxKeyboard> keys =
      runtime::make<flixel::input::keyboard::FlxKeyboard>();
  runtime::Ref<flixel::input::gamepad::FlxGamepadManager> pads =
      runtime::make<flixel::input::gamepad::FlxGamepadManager>();
  runtime::Ref<Controls> controls;
  std::vector<std::string> names;
  // Every key input of the set: its code and trigger state.
  std::vector<std::pair<int32_t, int32_t>> keyInputs;

  Player() {
    flixel::FlxG::game = game.get();
    flixel::FlxG::keys = keys;
    flixel::FlxG::gamepads = pads;
    pads->createByID(0);
    pads->createByID(1);
    controls = runtime::make<Controls>("player0", KeyboardScheme::solo());
    controls->addDefaultGamepad(0);
    controls->addDefaultGamepad(1);
    for (const auto& action : *controls->digitalActions) {
      names.push_back(action->name);
      for (const auto& input : *action->inputs)
        if (input->device == flixel::input::actions::FlxInputDevice::KEYBOARD)
          keyInputs.emplace_back(input->inputID, input->trigger);
    }
    platform::input::KeyboardEvent key;
    key.keyCode = 37;
    platform::app::Stage::current().keyDown.dispatch(key);
  }
  ~Player() {
    flixel::FlxG::game = nullptr;
    flixel::FlxG::gamepads = nullptr;
  }

  int controlsStep() {
    ++game->stepCount;
    keys->update();
    pads->update();
    Controls& c = *controls;
    int on = 0;
#define TEMPRA_BENCH_READ(member, actionName, prop) on += c.get_##prop();
    TEMPRA_CONTROLS_ACTIONS(TEMPRA_BENCH_READ)
#undef TEMPRA_BENCH_READ
    for (const std::string& name : names) on += c.checkByName(name);
    return on;
  }
  int directStep() {
    keys->update();
    pads->update();
    int on = 0;
    for (const auto& [code, trigger] : keyInputs)
      on += trigger == State::PRESSED
                ? keys->checkStatus(code, State::PRESSED) || keys->checkStatus(code, State::JUST_PRESSED)
                : keys->checkStatus(code, trigger);
    return on;
  }
};

void BM_ControlsAgainstDirectKeyReads(benchmark::State& state) {
  Player p;
  for (int i = 0; i < 10; ++i) p.controlsStep();
  using Clock = std::chrono::steady_clock;
  Clock::duration controlsTime{}, directTime{};
  long allocs = 0;
  for (auto _ : state) {
    const long before = allocations;
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(p.controlsStep());
    auto t1 = Clock::now();
    allocs += allocations - before;
    benchmark::DoNotOptimize(p.directStep());
    auto t2 = Clock::now();
    controlsTime += t1 - t0;
    directTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const double controlsNs = std::chrono::duration<double, std::nano>(controlsTime).count() / n;
  const double directNs = std::chrono::duration<double, std::nano>(directTime).count() / n;
  state.counters["controls_ns/step"] = controlsNs;
  state.counters["direct_ns/step"] = directNs;
  state.counters["ratio"] = directNs > 0 ? controlsNs / directNs : 0;
  state.counters["allocs/step"] = static_cast<double>(allocs) / n;
  if (allocs != 0) state.SkipWithError("reading the controls allocated");
}
BENCHMARK(BM_ControlsAgainstDirectKeyReads);

}  // namespace
