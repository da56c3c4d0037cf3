// Start-up against a bare window, in the same run: from nothing to the
// splash's first frame on screen (content root and libraries, metadata,
// the window, `Main` with the game object and its overlay, frames until the
// splash is current and then one drawn) against opening the same window and
// showing one empty frame. Needs a display; reads the built content.
#include <benchmark/benchmark.h>

#include <chrono>

#include "ApplicationMain.h"
#include "Main.h"
#include "Splash.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxState.h"
#include "flixel/util/FlxTimerManager.h"
#include "platform/app/Application.h"
#include "platform/display/Stage.h"
#include "support/BuiltContent.h"
#include "tempra/backend/DebugDisplay.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Returns false when the splash never came.
bool startToSplash() {
  platform::app::Application app;
  benchsupport::startOnBuiltContent();
  ApplicationMain::setMetadata();
  const platform::app::WindowConfig window = ApplicationMain::windowConfig(runtime::Dynamic());
  app.open(window, platform::app::RunMode::Window);
  auto root = runtime::make<platform::display::Stage>(app.windowWidth(), app.windowHeight());
  root->setStageRoot(true);
  ApplicationMain::start(*root);
  bool shown = false;
  for (int i = 0; i < 30 && !shown; ++i) {
    shown = dynamic_cast<Splash*>(flixel::FlxG::get_state()) != nullptr;
    app.frame();
  }
  if (flixel::FlxG::game && flixel::FlxG::game->_state) flixel::FlxG::game->_state->destroy();
  Main::fpsVar = nullptr;
  Main::root = nullptr;
  app.close();
  return shown;
}

void bareWindow() {
  platform::app::Application app;
  app.open(ApplicationMain::windowConfig(runtime::Dynamic()), platform::app::RunMode::Window);
  app.frame();
  app.close();
}

void StartToSplashFrameOverBareWindow(benchmark::State& state) {
  Clock::duration startTime{}, bareTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    if (!startToSplash()) {
      state.SkipWithError("the splash never showed");
      return;
    }
    auto t1 = Clock::now();
    bareWindow();
    auto t2 = Clock::now();
    startTime += t1 - t0;
    bareTime += t2 - t1;
  }
  state.counters["ratio"] = seconds(startTime) / seconds(bareTime);
}

BENCHMARK(StartToSplashFrameOverBareWindow)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
