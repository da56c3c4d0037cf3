// The options overlays at rest and under a held key, counted on the bundled
// content. An open category of 20 rows with no key down: heap allocations
// and texts marked to be drawn anew per frame (none of either), beside an
// empty overlay updated the same way. A colour number held for a second:
// allocations in frames whose shown number changed and in frames whose
// shown number stayed (none). The key bindings, the gameplay modifiers
// and the options screen at rest (no allocation a frame), twenty rebinds
// against one (as many key texts live), and the offset screen with its snow
// stopped and running, beat frames apart.
#include <benchmark/benchmark.h>

#include "flixel/FlxG.h"
#include "support/BuiltContent.h"
#include "flixel/FlxState.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/typeLimit/NextState.h"
#include "platform/app/Stage.h"
#include "platform/input/Event.h"
#include "platform/input/KeyboardEvent.h"
#include "support/AllocationCounter.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/options/BaseOptionsMenu.h"
#include "tempra/data/options/ControlsSubState.h"
#include "tempra/data/options/NoteOffsetState.h"
#include "tempra/data/options/NotesSubState.h"
#include "tempra/data/options/OptionsState.h"
#include "tempra/objects/SnowEmitter.h"
#include "tempra/states/substates/GameplayChangersSubstate.h"

namespace {

using bench::allocations;
using runtime::Dynamic;
using tempra::data::options::BaseOptionsMenu;
using tempra::data::options::NotesSubState;
using tempra::data::options::Option;

// Measures what options overlays and screens cost per update by reading the shared allocation
// counter just before and just after the call under test. A benchmark starts a game through
// Screen, opens an overlay with show or switches state with enter, and from then on drives that
// object alone with step. The whole frames run by Screen, which also draw, serve only to start and
// settle things and stay outside the counted spans. Keys are sent to the stage by key and reach
// the overlay in the step that follows. Results are reported as counters, mostly averages per
// frame.
class Host : public flixel::FlxState {};

// Twenty rows: checks and numbers in turn.
class LongCategory : public BaseOptionsMenu {
 public:
  // The rows are added first so that the base's construct runs with the full list in place.
  void construct() {
    const char* checks[] = {"downScroll", "ghostTapping", "noReset", "controllerMode", "lowQuality",
                            "flashing",   "camZooms",     "hideHud", "shaders",        "gpuCaching"};
    // Each pass adds a check and then a number, so ten passes give the twenty rows. The checks
    // each name a setting of their own, while all ten numbers name the same one, "framerate".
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
  // The time the game reads through getTimer. Only frames() moves it, so it stands still while
  // step() drives an overlay.
  int32_t now = 1000;

  // The game first: overlays are built in a running game.
  bool start() {
    benchsupport::startOnBuiltContent();
    game = runtime::make<tempra::backend::DOVGame>(
        1280, 720, flixel::FlxGame::InitialState::fromMaker([] {
          return runtime::Ref<flixel::FlxState>(runtime::make<Host>());
        }),
        60, 60, true, false);
    // The lambda holds this Screen's address, so a Screen must stay where it is while its game
    // lives. It is set before addToStage so that the first frame already reads this clock.
    game->getTimer = [this] { return now; };
    tempra::backend::PlayerSettings::init();
    game->addToStage();
    frames(2);
    return game->_state != nullptr;
  }
  // Needs a successful start(), since it goes through the current state. The ten whole frames move
  // the clock on by 170 and let the overlay open before it is stepped alone.
  void show(flixel::FlxSubState* overlay) {
    game->_state->openSubState(overlay);
    frames(10);
  }
  // Switches to a new T without its arrival overlay and lets it settle.
  template <class T>
  T* enter() {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::FlxG::switchState(flixel::util::typeLimit::NextState::of<T>());
    frames(10);
    // Null when the current state is not a T, which callers check. The pointer is borrowed from
    // the game and is good only while that state stays alive.
    return dynamic_cast<T*>(game->_state.get());
  }
  // Whole frames: update and draw.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the dispatch, so each frame finds 17 more than the one before: the
      // first after construction reads 1017.
      now += 17;
      platform::input::Event event;
      platform::app::Stage::current().enterFrame.dispatch(event);
    }
  }
  // Both tests are needed, as start() may have failed or never run. The benchmarks declare their
  // Screen ahead of their menus, so the menus' own references are dropped before this runs.
  ~Screen() {
    if (game && game->_state) game->_state->destroy();
  }
};

// One step of the overlay alone: the keys as the game reads them, then its
// update; nothing is drawn.
void step(flixel::FlxState* overlay) {
  // Keys are read before the overlay updates, so a key sent just before this call is seen in the
  // same step. The overlay gets a fixed 1/60 s whatever the game's clock says.
  ++flixel::FlxG::game->stepCount;
  flixel::FlxG::inputs->update();
  overlay->update(1.0 / 60);
}

// Only sends the event. Callers run a step between press and release so that an update sees the
// key down.
void key(int code, bool down) {
  platform::input::KeyboardEvent e;
  e.keyCode = code;
  if (down)
    platform::app::Stage::current().keyDown.dispatch(e);
  else
    platform::app::Stage::current().keyUp.dispatch(e);
}

// Walks the tree under an object: a text counts 1 if marked, a group adds up its members, and
// anything else, null included, counts 0. A group with two marked texts and an inner group with
// one gives 3. Since step() draws nothing, marks left by the update are still there to count.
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
    benchsupport::fail(state, "the game did not start over the built content");
    return;
  }
  auto menu = runtime::make<LongCategory>();
  screen.show(menu.get());
  // Never opened in the game, only stepped directly, so it shows what step() and a bare overlay
  // cost by themselves.
  auto empty = runtime::make<tempra::backend::MusicBeatSubstate>();
  long menuAllocations = 0, emptyAllocations = 0, redraws = 0, frames = 0;
  for (auto _ : state) {
    long before = allocations;
    step(menu.get());
    menuAllocations += allocations - before;
    redraws += textsToRedraw(menu.get());
    // Read afresh here so that the walk over the texts above is charged to neither overlay.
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
  // These are static and outlive any one menu. Both are set to 0 because the code below reads and
  // resets the first number of the first entry.
  NotesSubState::curSelected = NotesSubState::typeSelected = 0;
  if (!screen.start()) {
    benchsupport::fail(state, "the game did not start over the built content");
    return;
  }
  auto menu = runtime::make<NotesSubState>();
  screen.show(menu.get());
  constexpr int kEnter = 13, kRight = 39;
  // Enter goes down and up with a step after each, so it is already released when the hold on
  // Right begins.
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
  // The unmeasured hold may have moved the number. The stored value and the menu's working value
  // are reset together so that the measured hold starts from 0 in both.
  tempra::data::ClientPrefs::arrowHSV->items[0].asArray()->items[0] = Dynamic(0);
  menu->curValue = 0;
  long changed = 0, still = 0, changedAllocations = 0, stillAllocations = 0;
  for (auto _ : state) {
    key(kRight, true);
    for (int frame = 0; frame < 60; ++frame) {
      // The shown number is read before the counter, and compared after the cost is taken, so
      // these lookups stay out of the measured span.
      const int32_t shownBefore = tempra::data::ClientPrefs::arrowHSV->items[0].asArray()->items[0].asInt();
      const long before = allocations;
      step(menu.get());
      const long spent = allocations - before;
      // Every frame falls in exactly one group: if a step takes the number from 0 to 1, its
      // allocations count as changed. Three iterations of 60 frames make 180 frames shared between
      // the two.
      if (tempra::data::ClientPrefs::arrowHSV->items[0].asArray()->items[0].asInt() != shownBefore) {
        ++changed;
        changedAllocations += spent;
      } else {
        ++still;
        stillAllocations += spent;
      }
    }
    // The release gets an uncounted step of its own, so the next iteration begins with a new press
    // rather than a continued hold.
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

// Allocations a settled frame of a screen or overlay with no key down.
template <class T>
void Settled(benchmark::State& state, const std::function<T*(Screen&)>& open) {
  Screen screen;
  if (!screen.start()) {
    benchsupport::fail(state, "the game did not start over the built content");
    return;
  }
  // The game must keep the object alive, since the openers that make an overlay drop their own
  // reference on returning this plain pointer.
  T* shown = open(screen);
  if (!shown) {
    state.SkipWithError("the screen did not open");
    return;
  }
  // Two seconds of stepped time, uncounted, so that work done only on arrival does not enter the
  // average.
  for (int frame = 0; frame < 120; ++frame) step(shown);
  long spent = 0, frames = 0;
  for (auto _ : state) {
    const long before = allocations;
    step(shown);
    spent += allocations - before;
    ++frames;
  }
  state.counters["allocations_per_frame"] = double(spent) / double(frames);
}

// The type is spelled out because a template argument cannot be deduced from a lambda passed as a
// std::function.
void SettledKeyBindings(benchmark::State& state) {
  Settled<tempra::data::options::ControlsSubState>(state, [](Screen& screen) {
    auto menu = runtime::make<tempra::data::options::ControlsSubState>();
    screen.show(menu.get());
    return menu.get();
  });
}

void SettledModifiers(benchmark::State& state) {
  Settled<tempra::states::substates::GameplayChangersSubstate>(state, [](Screen& screen) {
    auto menu = runtime::make<tempra::states::substates::GameplayChangersSubstate>();
    screen.show(menu.get());
    return menu.get();
  });
}

void SettledOptionsScreen(benchmark::State& state) {
  Settled<tempra::data::options::OptionsState>(
      state, [](Screen& screen) { return screen.enter<tempra::data::options::OptionsState>(); });
}

void TwentyRebindsAgainstOne(benchmark::State& state) {
  Screen screen;
  if (!screen.start()) {
    benchsupport::fail(state, "the game did not start over the built content");
    return;
  }
  using tempra::data::options::ControlsSubState;
  // Static, so it is set before the menu is built; otherwise the menu would start from whatever an
  // earlier one left.
  ControlsSubState::curSelected = -1;
  auto menu = runtime::make<ControlsSubState>();
  screen.show(menu.get());
  constexpr int kEnter = 13, kJ = 74;
  // Four steps in all: Enter down and up, then J down and up. The same key is bound each time, so
  // only the number of rebinds differs between the two counts.
  auto rebind = [&] {
    for (int code : {kEnter, kJ}) {
      key(code, true);
      step(menu.get());
      key(code, false);
      step(menu.get());
    }
  };
  size_t afterOne = 0, afterTwenty = 0, membersAfterOne = 0, membersAfterTwenty = 0;
  for (auto _ : state) {
    rebind();
    afterOne = menu->grpInputs.size() + menu->grpInputsAlt.size();
    membersAfterOne = menu->members.size();
    // Starts at 1 because the rebind above was the first, which makes twenty. If old key texts are
    // replaced and not piled up, the counts after one and after twenty agree.
    for (int i = 1; i < 20; ++i) rebind();
    afterTwenty = menu->grpInputs.size() + menu->grpInputsAlt.size();
    membersAfterTwenty = menu->members.size();
  }
  state.counters["key_texts_after_one"] = double(afterOne);
  state.counters["key_texts_after_twenty"] = double(afterTwenty);
  state.counters["members_after_one"] = double(membersAfterOne);
  state.counters["members_after_twenty"] = double(membersAfterTwenty);
}

// The offset screen's frames on a song clock of its own (1/60 s a frame,
// 128 BPM): allocations in frames without a beat, with the snow stopped and
// running, and in beat frames (which start the pulse's two tweens).
void OffsetScreenFrames(benchmark::State& state) {
  Screen screen;
  if (!screen.start()) {
    benchsupport::fail(state, "the game did not start over the built content");
    return;
  }
  using tempra::data::options::NoteOffsetState;
  NoteOffsetState* offsets = screen.enter<NoteOffsetState>();
  tempra::objects::SnowEmitter* snow = nullptr;
  // The empty list stands in when the screen did not open, so the loop is harmless and the test
  // below reports the failure.
  for (const auto& member : offsets ? offsets->members : std::vector<runtime::Ref<flixel::FlxBasic>>())
    if (auto* found = dynamic_cast<tempra::objects::SnowEmitter*>(member.get())) snow = found;
  if (!offsets || !snow) {
    state.SkipWithError("the offset screen did not open");
    return;
  }
  // With the music stopped and dropped, the song position is left to tick, which makes the beats
  // fall on the same frames in each run.
  flixel::FlxG::sound->music->stop();
  flixel::FlxG::sound->music = nullptr;
  // The position moves before the update, so a beat is noticed in the tick that crosses it. At 128
  // BPM a beat lasts 468.75 ms, or 28.125 ticks.
  auto tick = [offsets] {
    tempra::data::Conductor::songPosition += 1000.0 / 60;
    step(offsets);
  };
  // Five seconds of song, about ten beats, so that the first pulses are over before counting
  // starts.
  for (int frame = 0; frame < 300; ++frame) tick();
  long still[2] = {0, 0}, stillFrames[2] = {0, 0}, beats = 0, beatFrames = 0;
  for (auto _ : state) {
    for (int snowing = 0; snowing < 2; ++snowing) {
      // Each iteration runs 120 frames stopped and then 120 snowing; the index also picks the slot
      // in still and stillFrames.
      snow->emitting = snowing == 1;
      for (int frame = 0; frame < 120; ++frame) {
        const int32_t beat = offsets->lastBeatHit;
        const long before = allocations;
        tick();
        const long spent = allocations - before;
        // Beat frames from both halves go into one sum, which keeps the tweens' cost out of the
        // snow figures. The 720 measured frames last 12 seconds, or 25.6 beats, so 25 or 26 frames
        // land here.
        if (offsets->lastBeatHit != beat) {
          beats += spent;
          ++beatFrames;
        } else {
          still[snowing] += spent;
          ++stillFrames[snowing];
        }
      }
    }
  }
  // The floor of 1 makes a group without frames report 0 instead of dividing by zero.
  state.counters["allocations_per_frame_snow_stopped"] =
      double(still[0]) / double(std::max(1L, stillFrames[0]));
  state.counters["allocations_per_frame_snowing"] = double(still[1]) / double(std::max(1L, stillFrames[1]));
  state.counters["allocations_per_beat_frame"] = double(beats) / double(std::max(1L, beatFrames));
  state.counters["beat_frames"] = double(beatFrames);
}

BENCHMARK(IdleCategoryOverEmptyOverlay)->Iterations(120);
BENCHMARK(SettledKeyBindings)->Iterations(120);
BENCHMARK(SettledModifiers)->Iterations(120);
BENCHMARK(SettledOptionsScreen)->Iterations(120);
// Must stay at one iteration: in a second one, the count after one rebind would be taken on a menu
// already rebound twenty times.
BENCHMARK(TwentyRebindsAgainstOne)->Iterations(1);
BENCHMARK(OffsetScreenFrames)->Iterations(3);
BENCHMARK(HeldColourNumber)->Iterations(3);

}  // namespace
