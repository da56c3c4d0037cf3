// The freeplay menu's moves, counted on the bundled demo week: heap
// allocations of a song change against a plain difficulty refresh of the
// same screen, members made by a week change, the tweens left running after
// fifty week changes against after one, and how often a settled score text
// is marked to be drawn anew.
#include <benchmark/benchmark.h>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "platform/app/Stage.h"
#include "platform/input/Event.h"
#include "support/AllocationCounter.h"
#include "support/BuiltContent.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/states/FreeplayState.h"

namespace {

using bench::allocations;
using tempra::states::FreeplayState;

// Runs the game on a hand-driven clock. The timer callback keeps a pointer to this object, so a
// Menu must not be moved or copied once it is open.
struct Menu {
  runtime::Ref<tempra::backend::DOVGame> game;
  int32_t now = 1000;

  // Starts the content, then the game, then the player settings, and runs 30 frames before it
  // looks at the state. Returns null if the current state is not the freeplay screen, which
  // callers must check.
  FreeplayState* open() {
    benchsupport::startOnBuiltContent();
    // This is static and would otherwise carry over from an earlier benchmark.
    FreeplayState::curWeek = 0;
    game = runtime::make<tempra::backend::DOVGame>(1280, 720, flixel::FlxGame::InitialState::of<FreeplayState>(), 60,
                                                  60, true, false);
    game->getTimer = [this] { return now; };
    tempra::backend::PlayerSettings::init();
    game->addToStage();
    frames(30);
    return dynamic_cast<FreeplayState*>(game->_state.get());
  }
  // Each step is 17 ms, just over a sixtieth of a second, and no real time is waited for: 30
  // frames advance the clock by 510 ms.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 17;
      platform::input::Event event;
      platform::app::Stage::current().enterFrame.dispatch(event);
    }
  }
  // The checks cover a Menu that was never opened or has no state.
  ~Menu() {
    if (game && game->_state) game->_state->destroy();
  }
};

// Counts what the global manager still lists, whichever object started it.
size_t runningTweens() { return flixel::tweens::FlxTween::globalManager->tweens().size(); }

void ChangeSongOverRefresh(benchmark::State& state) {
  Menu menu;
  FreeplayState* screen = menu.open();
  if (!screen) {
    benchsupport::fail(state, "no freeplay screen over the built content");
    return;
  }
  long songAllocations = 0, refreshAllocations = 0, changes = 0;
  int direction = 1;
  for (auto _ : state) {
    long before = allocations;
    screen->changeSong(direction);
    songAllocations += allocations - before;
    before = allocations;
    screen->refreshDiffText();
    refreshAllocations += allocations - before;
    // Turns round at rows 0 and 2. Starting from row 0 the selection goes 1, 2, 1, 0, 1, so it
    // moves between neighbours and does not wrap.
    if (FreeplayState::curSong == 0 || FreeplayState::curSong == 2) direction = -direction;
    ++changes;
  }
  state.counters["allocations_per_change"] = double(songAllocations) / double(changes);
  state.counters["allocations_per_refresh"] = double(refreshAllocations) / double(changes);
}

void WeekChanges(benchmark::State& state) {
  Menu menu;
  FreeplayState* screen = menu.open();
  if (!screen) {
    benchsupport::fail(state, "no freeplay screen over the built content");
    return;
  }
  for (auto _ : state) {
    screen->reloadWeekShit();
    const size_t members = screen->opts->members.size() + screen->opsn->members.size() +
                           screen->opsc->members.size() + screen->rankgrp->members.size();
    // One frame passes before each tween count, so both are taken at the same point after a
    // reload.
    menu.frames(1);
    const size_t afterOne = runningTweens();
    // No frame runs between these reloads, so tweens that a reload failed to cancel would pile up
    // and push the ratio well above 1.
    for (int i = 0; i < 50; ++i) screen->reloadWeekShit();
    menu.frames(1);
    const size_t afterFifty = runningTweens();
    const size_t songs = screen->songs->items.size();
    // An empty week reports 0 instead of dividing by zero. The tween ratio below does the same
    // when no tween was running.
    state.counters["members_per_song"] = songs ? double(members) / double(songs) : 0;
    state.counters["tweens_after_50_over_1"] = afterOne ? double(afterFifty) / double(afterOne) : 0;
    state.counters["rows_after_50"] = double(screen->opts->members.size());
  }
}

void SettledScoreText(benchmark::State& state) {
  Menu menu;
  FreeplayState* screen = menu.open();
  if (!screen) {
    benchsupport::fail(state, "no freeplay screen over the built content");
    return;
  }
  // About two seconds of game time (120 frames of 17 ms) for the displayed score to come to rest.
  menu.frames(120);
  long redraws = 0, frames = 0;
  for (auto _ : state) {
    menu.frames(1);
    // The flag is read after the frame has been dispatched, so this counts frames that end with
    // the text still marked.
    redraws += screen->scText->_regen ? 1 : 0;
    ++frames;
  }
  state.counters["score_redraws_per_frame"] = double(redraws) / double(frames);
}

// These benchmarks report counts and not times, so fixed iteration numbers are enough.
BENCHMARK(ChangeSongOverRefresh)->Iterations(200);
BENCHMARK(WeekChanges)->Iterations(1);
BENCHMARK(SettledScoreText)->Iterations(60);

}  // namespace
