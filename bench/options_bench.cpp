// The options overlays at rest and under a held key, counted on the bundled
// content. An open category of 20 rows with no key down: heap allocations
// and texts marked to be drawn anew per frame (none of either), beside an
// empty overlay updated the same way. A colour number held for a second:
// allocations in frames whose shown number changed and in frames whose
// shown number stayed (none). Needs the build folder (which holds
// "assets/") as the working folder.
#include <benchmark/benchmark.h>

#include "ManifestResources.h"
#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "platform/app/Stage.h"
#include "platform/input/Event.h"
#include "platform/input/KeyboardEvent.h"
#include "support/AllocationCounter.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/options/BaseOptionsMenu.h"
#include "tempra/data/options/NotesSubState.h"

namespace {

using bench::allocations;
using runtime::Dynamic;
using tempra::data::options::BaseOptionsMenu;
using tempra::data::options::NotesSubState;
using tempra::data::options::Option;

class Host : public flixel::FlxState {};

// Twenty rows: checks and numbers in turn.
class LongCategory : public BaseOptionsMenu {
 public:
  void construct() {
    const char* checks[] = {"downScroll", "ghostTapping", "noReset", "controllerMode", "lowQuality",
                            "flashing",   "camZooms",     "hideHud", "shaders",        "gpuCaching"};
    for (int i = 0; i < 10; ++i) {
      addOption(runtime::make<Option>("Check " + std::to_string(i), std::string("A check"),
                                      std::string(checks[i]), std::string("bool"), Dynamic(false))
                    .get());
      auto number = runtime::make<Option>("Number " + std::to_string(i), std::string("A number"),
                                          std::string("framerate"), std::string("int"), Dynamic(60));
      number->displayFormat = "%v FPS";
      addOption(number.get());
    }
    BaseOptionsMenu::construct();
  }
};

struct Screen {
  runtime::Ref<tempra::backend::DOVGame> game;
  int32_t now = 1000;

  // The game first: overlays are built in a running game.
  bool start() {
    ManifestResources::init(Dynamic());
    game = runtime::make<tempra::backend::DOVGame>(
        1280, 720, flixel::FlxGame::InitialState::fromMaker([] {
          return runtime::Ref<flixel::FlxState>(runtime::make<Host>());
        }),
        60, 60, true, false);
    game->getTimer = [this] { return now; };
    tempra::backend::PlayerSettings::init();
    game->addToStage();
    frames(2);
    return game->_state != nullptr;
  }
  void show(flixel::FlxSubState* overlay) {
    game->_state->openSubState(overlay);
    frames(10);
  }
  // Whole frames: update and draw.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 17;
      platform::input::Event event;
      platform::app::Stage::current().enterFrame.dispatch(event);
    }
  }
  ~Screen() {
    if (game && game->_state) game->_state->destroy();
  }
};

// One step of the overlay alone: the keys as the game reads them, then its
// update; nothing is drawn.
void step(flixel::FlxSubState* overlay) {
  ++flixel::FlxG::game->stepCount;
  flixel::FlxG::inputs->update();
  overlay->update(1.0 / 60);
}

void key(int code, bool down) {
  platform::input::KeyboardEvent e;
  e.keyCode = code;
  if (down)
    platform::app::Stage::current().keyDown.dispatch(e);
  else
    platform::app::Stage::current().keyUp.dispatch(e);
}

int textsToRedraw(flixel::FlxBasic* object) {
  if (auto* text = dynamic_cast<flixel::text::FlxText*>(object)) return text->_regen ? 1 : 0;
  auto* group = dynamic_cast<flixel::group::FlxTypedGroup*>(object);
  int count = 0;
  if (group)
    for (const auto& m : group->members) count += textsToRedraw(m.get());
  return count;
}

void IdleCategoryOverEmptyOverlay(benchmark::State& state) {
  Screen screen;
  if (!screen.start()) {
    state.SkipWithError("no game (run from the build folder)");
    return;
  }
  auto menu = runtime::make<LongCategory>();
  screen.show(menu.get());
  auto empty = runtime::make<tempra::backend::MusicBeatSubstate>();
  long menuAllocations = 0, emptyAllocations = 0, redraws = 0, frames = 0;
  for (auto _ : state) {
    long before = allocations;
    step(menu.get());
    menuAllocations += allocations - before;
    redraws += textsToRedraw(menu.get());
    before = allocations;
    step(empty.get());
    emptyAllocations += allocations - before;
    ++frames;
  }
  state.counters["rows"] = double(menu->optionsArray->items.size());
  state.counters["allocations_per_frame"] = double(menuAllocations) / double(frames);
  state.counters["empty_overlay_allocations_per_frame"] = double(emptyAllocations) / double(frames);
  state.counters["texts_redrawn_per_frame"] = double(redraws) / double(frames);
}

void HeldColourNumber(benchmark::State& state) {
  Screen screen;
  tempra::data::ClientPrefs::arrowHSV = runtime::makeArray();
  for (int i = 0; i < 4; ++i)
    tempra::data::ClientPrefs::arrowHSV->items.emplace_back(
        runtime::makeArray({Dynamic(0), Dynamic(0), Dynamic(0)}));
  NotesSubState::curSelected = NotesSubState::typeSelected = 0;
  if (!screen.start()) {
    state.SkipWithError("no game (run from the build folder)");
    return;
  }
  auto menu = runtime::make<NotesSubState>();
  screen.show(menu.get());
  constexpr int kEnter = 13, kRight = 39;
  key(kEnter, true);
  step(menu.get());
  key(kEnter, false);
  step(menu.get());
  // One unmeasured hold: the input layer sets itself up on the first held
  // key (one allocation, once per run).
  key(kRight, true);
  for (int frame = 0; frame < 3; ++frame) step(menu.get());
  key(kRight, false);
  step(menu.get());
  tempra::data::ClientPrefs::arrowHSV->items[0].asArray()->items[0] = Dynamic(0);
  menu->curValue = 0;
  long changed = 0, still = 0, changedAllocations = 0, stillAllocations = 0;
  for (auto _ : state) {
    key(kRight, true);
    for (int frame = 0; frame < 60; ++frame) {
      const int32_t shownBefore = tempra::data::ClientPrefs::arrowHSV->items[0].asArray()->items[0].asInt();
      const long before = allocations;
      step(menu.get());
      const long spent = allocations - before;
      if (tempra::data::ClientPrefs::arrowHSV->items[0].asArray()->items[0].asInt() != shownBefore) {
        ++changed;
        changedAllocations += spent;
      } else {
        ++still;
        stillAllocations += spent;
      }
    }
    key(kRight, false);
    step(menu.get());
    tempra::data::ClientPrefs::arrowHSV->items[0].asArray()->items[0] = Dynamic(0);
    menu->curValue = 0;
  }
  state.counters["frames_number_changed"] = double(changed);
  state.counters["frames_number_still"] = double(still);
  state.counters["allocations_per_changed_frame"] =
      changed ? double(changedAllocations) / double(changed) : 0;
  state.counters["allocations_per_still_frame"] = still ? double(stillAllocations) / double(still) : 0;
}

BENCHMARK(IdleCategoryOverEmptyOverlay)->Iterations(120);
BENCHMARK(HeldColourNumber)->Iterations(3);

}  // namespace
