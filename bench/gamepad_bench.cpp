// Four virtual controllers: their gamepads' per-step update against reading
// the same 84 control values from SDL directly, and the manager's any-pad
// query against reading the four mapped buttons directly; reported as time
// per step, their ratio, and heap allocations per step, which must be zero
// once every button exists.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "flixel/input/gamepad/FlxGamepadInputID.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "platform/app/GameInput.h"
#include "platform/app/Stage.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;
using flixel::input::gamepad::FlxGamepadInputID;
using flixel::input::gamepad::FlxGamepadManager;
using Clock = std::chrono::steady_clock;

// The constructor demands exactly this many active gamepads, and the loops over `joysticks` and
// `_gamepads` run to it without checking their sizes.
constexpr int kPads = 4;

// Virtual SDL controllers, each also on the engine's device list with its
// gamepad; `move` changes SDL's values and hands them on as the event loop
// would.
struct Pads {
  // Entry p of both lists is the same device, opened once as a joystick, to set its values, and
  // once as a controller, to read them back through SDL's mapping.
  std::vector<SDL_Joystick*> joysticks;
  std::vector<SDL_GameController*> controllers;
  runtime::Ref<FlxGamepadManager> manager;
  // Stays false when the constructor returns early. `manager` is then null and the lists may be
  // short, so `move` and the measured functions need `ok` to be true.
  bool ok = false;

  Pads() {
    // Set before SDL starts. The first hint lets joystick input through without a focused window;
    // the second makes SDL name the face buttons by position and not by label.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < kPads; ++i) {
      SDL_VirtualJoystickDesc desc;
      // Clears the fields not set below, including the optional callbacks, so SDL finds none to
      // call.
      SDL_zero(desc);
      desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.naxes = SDL_CONTROLLER_AXIS_MAX;
      desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
      desc.name = "PS4 Controller";
      const int index = SDL_JoystickAttachVirtualEx(&desc);
      if (index < 0) {
        std::fprintf(stderr, "no virtual controller: %s\n", SDL_GetError());
        return;
      }
      joysticks.push_back(SDL_JoystickOpen(index));
      controllers.push_back(SDL_GameControllerOpen(index));
      // The engine's list is keyed by instance ID, which stays with a device while it is open; the
      // device index can shift as others come and go.
      platform::app::GameInput::current().connect(SDL_JoystickInstanceID(joysticks.back()), "PS4 Controller");
    }
    // Made after the four devices are connected, and asked at once whether it holds them all.
    manager = runtime::make<FlxGamepadManager>();
    ok = manager->get_numActiveGamepads() == kPads;
  }
  // The manager goes first, while its devices are still listed. Disconnecting needs the instance
  // IDs, so it comes before the joysticks are closed, and SDL itself ends last. After an early
  // return this releases just what was opened.
  ~Pads() {
    if (manager) manager->destroy();
    for (auto* j : joysticks) platform::app::GameInput::current().disconnect(SDL_JoystickInstanceID(j));
    for (auto* c : controllers) SDL_GameControllerClose(c);
    for (auto* j : joysticks) SDL_JoystickClose(j);
    SDL_Quit();
  }

  void move(int step) {
    auto& stage = platform::app::Stage::current();
    for (int p = 0; p < kPads; ++p) {
      // Each pad is down for two steps and up for two, shifted by one step per pad. At step 0 pads
      // 0 and 1 are down, at step 1 pads 0 and 3, so two pads change at every step.
      const bool down = (step + p) % 4 < 2;
      SDL_JoystickSetVirtualButton(joysticks[p], SDL_CONTROLLER_BUTTON_A, down);
      SDL_JoystickSetVirtualAxis(joysticks[p], SDL_CONTROLLER_AXIS_LEFTX, down ? 30000 : -30000);
      platform::input::GamepadEvent e;
      e.deviceId = SDL_JoystickInstanceID(joysticks[p]);
      e.button = SDL_CONTROLLER_BUTTON_A;
      e.value = down;
      (down ? stage.gamepadButtonDown : stage.gamepadButtonUp).dispatch(e);
      // The same event is reused for the axis, so the button is set to -1 first. SDL takes the raw
      // 30000 above, the engine the scaled value, about 0.916.
      e.button = -1;
      e.axis = SDL_CONTROLLER_AXIS_LEFTX;
      e.value = down ? 30000 / 32767.0 : -30000 / 32767.0;
      stage.gamepadAxisMove.dispatch(e);
    }
    // SDL holds back values set on a virtual joystick until the next update; without this
    // `readSDL` would return the old ones.
    SDL_GameControllerUpdate();
  }

  double readSDL() const {
    double sum = 0;
    for (auto* c : controllers) {
      for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        sum += SDL_GameControllerGetAxis(c, static_cast<SDL_GameControllerAxis>(a)) / 32767.0;
      for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        sum += SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b));
    }
    return sum;
  }
};

// `prepare` runs untimed after each move.
template <class P, class A, class B>
void compare(benchmark::State& state, Pads& pads, const char* what, P prepare, A measured, B baseline) {
  if (!pads.ok) {
    state.SkipWithError("no virtual controllers");
    return;
  }
  // Ten steps run through the four-step pattern more than twice, so every pad has been pressed and
  // released before allocations are counted.
  for (int i = 0; i < 10; ++i) {
    pads.move(i);
    prepare();
    measured();
  }
  Clock::duration measuredTime{}, baselineTime{};
  long allocs = 0;
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pads.move(++step);
    prepare();
    state.ResumeTiming();
    // The allocation window closes before the baseline runs, so only the measured side is charged.
    const long before = allocations;
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(measured());
    auto t1 = Clock::now();
    allocs += allocations - before;
    benchmark::DoNotOptimize(baseline());
    auto t2 = Clock::now();
    measuredTime += t1 - t0;
    baselineTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const double measuredNs = std::chrono::duration<double, std::nano>(measuredTime).count() / n;
  const double baselineNs = std::chrono::duration<double, std::nano>(baselineTime).count() / n;
  state.counters[std::string(what) + "_ns/step"] = measuredNs;
  state.counters["direct_ns/step"] = baselineNs;
  state.counters["ratio"] = baselineNs > 0 ? measuredNs / baselineNs : 0;
  state.counters["allocs/step"] = static_cast<double>(allocs) / n;
  if (allocs != 0) state.SkipWithError("the gamepads allocated");
}

void BM_GamepadUpdateAgainstSDLReads(benchmark::State& state) {
  Pads pads;
  compare(
      state, pads, "update", [] {},
      [&] {
        pads.manager->update();
        return pads.manager->getByID(0)->buttons.size();
      },
      [&] { return pads.readSDL(); });
}
BENCHMARK(BM_GamepadUpdateAgainstSDLReads);

void BM_AnyHasStateAgainstMappedButtons(benchmark::State& state) {
  Pads pads;
  // The 0 is never used as an index, since `compare` returns before calling the lambdas when the
  // pads are not ready.
  const int32_t raw = pads.ok ? pads.manager->getByID(0)->mapping->getRawID(FlxGamepadInputID::A) : 0;
  compare(
      state, pads, "anyHasState", [&] { pads.manager->update(); },
      [&] {
        int hits = 0;
        // These are flixel's four input states: just released, released, pressed and just pressed.
        for (int32_t state_ : {-1, 0, 1, 2}) hits += pads.manager->anyHasState(FlxGamepadInputID::A, state_);
        return hits;
      },
      [&] {
        int hits = 0;
        // Stops at the first pad that matches, so a state adds at most one hit, as the yes-or-no
        // answer of `anyHasState` does. The raw ID was looked up once from pad 0 and serves all
        // four, which were connected under the same name.
        for (int32_t state_ : {-1, 0, 1, 2})
          for (int p = 0; p < kPads; ++p)
            if (pads.manager->_gamepads[p]->buttons[raw]->hasState(state_)) {
              ++hits;
              break;
            }
        return hits;
      });
}
BENCHMARK(BM_AnyHasStateAgainstMappedButtons);

}  // namespace
