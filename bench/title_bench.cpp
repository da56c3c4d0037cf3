// The title screen's settled menu, frame by frame through the game object
// (update and draw, no GL device), over the built content beside the
// program: heap allocations per frame while the volume tray is hidden and
// while it shows, holds and eases away (both must be zero), and the time of
// a frame with the tray moving against one with it hidden, as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/system/ui/FlxSoundTray.h"
#include "flixel/util/FlxSave.h"
#include "platform/app/Stage.h"
#include "platform/input/Event.h"
#include "runtime/Anon.h"
#include "support/AllocationCounter.h"
#include "support/BuiltContent.h"
#include "support/Restore.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/TempraSoundTray.h"
#include "tempra/states/TitleState.h"

namespace {

using bench::allocations;
using Clock = std::chrono::steady_clock;
using tempra::states::TitleState;

struct Title {
  Title() {
    benchsupport::startOnBuiltContent();
    tempra::data::ClientPrefs::gpuCaching = false;
    flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
    flixel::FlxG::save->data = runtime::makeAnon();
    flixel::FlxG::save->data->set("startedUp", runtime::Dynamic(true));
    // A later visit: the menu takes input at once, everything in place.
    TitleState::alreadyBeenInMenu = TitleState::transitioning = true;
    game = runtime::make<tempra::backend::DOVGame>(1280, 720, flixel::FlxGame::InitialState::of<TitleState>(), 60,
                                                   60, true, false);
    game->getTimer = [this] { return now; };
    game->_customSoundTray = [] {
      return runtime::Ref<flixel::system::ui::FlxSoundTray>(runtime::make<tempra::objects::TempraSoundTray>());
    };
    tempra::backend::PlayerSettings::init();
    game->addToStage();
    game->soundTray->silent = true;
    // Settled: the tweens done and the snow full, its first flakes dead
    // after their 10 s, so every new flake is a recycled one.
    frames(1000);
  }
  ~Title() {
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
  }
  void frame() {
    now += 17;
    platform::input::Event event;
    platform::app::Stage::current().enterFrame.dispatch(event);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  benchsupport::Restore<runtime::Ref<flixel::util::FlxSave>, bool, bool, bool> keep{
      flixel::FlxG::save, tempra::data::ClientPrefs::gpuCaching, TitleState::alreadyBeenInMenu,
      TitleState::transitioning};
  runtime::Ref<tempra::backend::DOVGame> game;
  int32_t now = 1000;
};

void TitleMenuFrameWithTheTrayMovingOverHidden(benchmark::State& state) {
  Title title;
  auto& tray = *title.game->soundTray;
  Clock::duration hiddenTime{}, movingTime{};
  long hiddenAllocations = 0, movingAllocations = 0, hiddenFrames = 0, movingFrames = 0;
  for (auto _ : state) {
    // Hidden: one frame.
    long before = allocations;
    auto t0 = Clock::now();
    title.frame();
    hiddenTime += Clock::now() - t0;
    hiddenAllocations += allocations - before;
    ++hiddenFrames;
    // Shown with the volume up, then every frame until it hid again.
    flixel::FlxG::sound->volume = 0.5;
    tray.show(true);
    while (tray.visible) {
      before = allocations;
      t0 = Clock::now();
      title.frame();
      movingTime += Clock::now() - t0;
      movingAllocations += allocations - before;
      ++movingFrames;
    }
    benchmark::ClobberMemory();
  }
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  state.counters["ratio"] = (seconds(movingTime) / double(movingFrames)) / (seconds(hiddenTime) / double(hiddenFrames));
  state.counters["allocs/frame hidden"] = benchmark::Counter(double(hiddenAllocations) / double(hiddenFrames));
  state.counters["allocs/frame tray moving"] = benchmark::Counter(double(movingAllocations) / double(movingFrames));
  state.counters["frames moving"] = benchmark::Counter(double(movingFrames) / double(state.iterations()));
}

BENCHMARK(TitleMenuFrameWithTheTrayMovingOverHidden)->Iterations(20);

}  // namespace
