// The pause overlay over a running song: a pause-and-resume cycle against
// opening and closing a plain overlay (ratio), with what 20 cycles leave
// behind in the engine's sound list, running tweens and timers (counts,
// which must be zero).
#include <benchmark/benchmark.h>

#include <chrono>

#include "flixel/FlxG.h"
#include "flixel/FlxSubState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "support/BuiltContent.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/substates/ZindlePause.h"

namespace {

using Clock = std::chrono::steady_clock;
using tempra::states::PlayState;

// A song without its set-up: only the overlays matter here.
class BareSong : public PlayState {
 public:
  // Both overrides name MusicBeatState directly, so PlayState's own create and update never run
  // and no chart or audio has to exist.
  void create() override { tempra::backend::MusicBeatState::create(); }
  void update(double elapsed) override { tempra::backend::MusicBeatState::update(elapsed); }
};

// A snapshot of three list sizes. The absolute numbers mean little on their own; two snapshots are
// subtracted to get the counts reported.
struct Leftovers {
  size_t sounds, tweens, timers;
  static Leftovers now() {
    return {flixel::FlxG::sound->list->members.size(),
            flixel::tweens::FlxTween::globalManager->tweens().size(),
            flixel::util::FlxTimer::globalManager->timers().size()};
  }
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void PauseCycleOverPlainOverlay(benchmark::State& state) {
  benchsupport::startOnBuiltContent();
  int32_t now = 0;
  auto game = runtime::make<tempra::backend::DOVGame>(1280, 720, flixel::FlxGame::InitialState::fromMaker([] {
                                                        auto song = runtime::make<BareSong>();
                                                        PlayState::instance = song;
                                                        return runtime::Ref<flixel::FlxState>(song);
                                                      }),
                                                      60, 60, true);
  // The game reads its time from the local variable, so only step moves it on and wall time plays
  // no part. The capture is by reference: the game must not be updated once this function has
  // returned.
  game->getTimer = [&now] { return now; };
  tempra::backend::PlayerSettings::init();
  game->addToStage();
  auto step = [&] {
    // 17 ms is just over one frame at 60 fps (1000 / 60 = 16.67).
    now += 17;
    game->update();
  };
  step();
  flixel::FlxState* song = game->_state.get();
  // Two steps with the overlay open and one after close, so opening and closing are both carried
  // through, 51 ms of game time in all. The by-value Ref keeps the overlay alive until the cycle
  // ends.
  auto cycle = [&](runtime::Ref<flixel::FlxSubState> overlay) {
    song->openSubState(overlay.get());
    step();
    step();
    overlay->close();
    step();
  };
  cycle(runtime::make<tempra::states::substates::ZindlePause>());  // the first sizes what it keeps
  // Taken after the first cycle, so whatever is set up once and kept does not count as left
  // behind.
  const Leftovers before = Leftovers::now();
  for (int i = 0; i < 20; ++i) cycle(runtime::make<tempra::states::substates::ZindlePause>());
  const Leftovers after = Leftovers::now();

  Clock::duration pauseTime{}, plainTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    cycle(runtime::make<tempra::states::substates::ZindlePause>());
    auto t1 = Clock::now();
    cycle(runtime::make<flixel::FlxSubState>());
    auto t2 = Clock::now();
    pauseTime += t1 - t0;
    plainTime += t2 - t1;
  }
  state.counters["ratio"] = seconds(pauseTime) / seconds(plainTime);
  // Converted to double before subtracting, because size_t would wrap if a list had shrunk: 3
  // after and 5 before gives -2.
  state.counters["sounds left after 20"] = double(after.sounds) - double(before.sounds);
  state.counters["tweens left after 20"] = double(after.tweens) - double(before.tweens);
  state.counters["timers left after 20"] = double(after.timers) - double(before.timers);
  // The static instance outlives the game, so it is cleared too and does not go on naming a
  // destroyed song.
  game->_state->destroy();
  game->_state = nullptr;
  PlayState::instance = nullptr;
}

BENCHMARK(PauseCycleOverPlainOverlay)->Unit(benchmark::kMillisecond);

}  // namespace
