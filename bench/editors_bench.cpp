// The editor hub and the menu character editor, counted on the bundled
// content. 100 round trips hub -> editor -> hub: the screens still alive
// and the graphics cached after the last trip against after the first (a
// visit must leave nothing behind). 100 characters typed into the image
// field: file-system look-ups and atlas changes while typing (none; the
// atlas is read on the next reload). The week editor: 100 characters typed
// into its songs field, with the menu character files read and atlases
// changed meanwhile (none: the three characters stay as they are); a week
// of 50 songs over 5 icons opening the freeplay tab, with the icon pictures
// it adds to the graphics cache (one per distinct icon).
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "ManifestResources.h"
#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/util/typeLimit/NextState.h"
#include "platform/app/Stage.h"
#include "platform/input/Event.h"
#include "platform/input/TextEvent.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Reflect.h"
#include "tempra/ContentFiles.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/objects/MenuCharacter.h"
#include "tempra/states/editors/MasterEditorMenu.h"
#include "tempra/states/editors/MenuCharacterEditorState.h"
#include "tempra/states/editors/WeekEditorFreeplayState.h"
#include "tempra/states/editors/WeekEditorState.h"
#include "support/EditorScreen.h"

namespace {

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using runtime::Dynamic;
using tempra::states::editors::MasterEditorMenu;
using tempra::states::editors::MenuCharacterEditorState;

// Adds to EditorScreen what the benchmarks below share: starting in the hub, and stepping frames
// until a condition holds. Each `switchState` below is followed by `until`, and the new screen is
// used only once `at` finds it.
struct Screen : EditorScreen {
  bool start() {
    open(flixel::FlxGame::InitialState::of<MasterEditorMenu>());
    return at<MasterEditorMenu>() != nullptr;
  }
  // Frames until `done`, at most a few seconds' worth.
  bool until(const std::function<bool()>& done) {
    // The condition is tested before each frame, so no frame runs if it already holds, and the cap
    // of 600 ends the wait for a screen that does not open. `done` is called once more at the end
    // to tell success from running out, so it must be repeatable and free of side effects.
    for (int i = 0; i < 600 && !done(); ++i) frames(1);
    return done();
  }
};

// Gives 0 when there is no bitmap front end or no cache yet, so a 0 does not by itself mean an
// empty cache.
size_t cachedGraphics() { return FlxG::bitmap && FlxG::bitmap->_cache ? FlxG::bitmap->_cache->size() : 0; }

// Every screen reached is recorded and the records are checked after the last trip. The hub of the
// last trip is still the game's current state at that point, so a run that leaves nothing behind
// shows one screen alive, not zero.
void HubToMenuCharacterEditorRoundTrips(benchmark::State& state) {
  Screen screen;
  if (!screen.start()) {
    benchsupport::fail(state, "the game did not start over the built content");
    return;
  }
  // Weak references, because strong ones would themselves keep all the visited screens alive. 100
  // trips add 200 entries, an editor and a hub for each.
  std::vector<runtime::WeakRef<flixel::FlxState>> visited;
  size_t afterFirst = 0;
  int trips = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      // The flags concern the next transition only, so both are set again before each switch.
      // Otherwise later trips would also spend frames on transitions.
      FlxTransitionableState::skipNextTransIn = FlxTransitionableState::skipNextTransOut = true;
      FlxG::switchState(flixel::util::typeLimit::NextState::of<MenuCharacterEditorState>());
      if (!screen.until([&] { return screen.at<MenuCharacterEditorState>() != nullptr; })) {
        state.SkipWithError("the editor did not open");
        return;
      }
      visited.emplace_back(screen.game->_state.get());
      FlxTransitionableState::skipNextTransIn = FlxTransitionableState::skipNextTransOut = true;
      // The way back goes through the hub's own exit function instead of a plain `switchState`, so
      // whatever that does on leaving an editor is part of the trip.
      MasterEditorMenu::leaveEditor();
      if (!screen.until([&] { return screen.at<MasterEditorMenu>() != nullptr; })) {
        state.SkipWithError("the hub did not come back");
        return;
      }
      visited.emplace_back(screen.game->_state.get());
      // Sampled when the editor and the hub have each been opened once in the loop, so what they
      // load the first time belongs to the base value. Growth during trips 2 to 100 shows as the
      // difference between the two graphics counters.
      if (++trips == 1) afterFirst = cachedGraphics();
    }
  }
  int alive = 0;
  for (const auto& weak : visited) alive += weak.lock() ? 1 : 0;
  state.counters["trips"] = trips;
  state.counters["screens_alive"] = alive;
  state.counters["graphics_cached_after_first_trip"] = double(afterFirst);
  state.counters["graphics_cached_after_last_trip"] = double(cachedGraphics());
}
// One iteration, since the body already repeats the trip 100 times and the counters are totals,
// not averages per iteration.
BENCHMARK(HubToMenuCharacterEditorRoundTrips)->Iterations(1)->Unit(benchmark::kMillisecond);

void TypingIntoTheImageField(benchmark::State& state) {
  Screen screen;
  if (!screen.start()) {
    benchsupport::fail(state, "the game did not start over the built content");
    return;
  }
  FlxTransitionableState::skipNextTransIn = FlxTransitionableState::skipNextTransOut = true;
  FlxG::switchState(flixel::util::typeLimit::NextState::of<MenuCharacterEditorState>());
  if (!screen.until([&] { return screen.at<MenuCharacterEditorState>() != nullptr; })) {
    state.SkipWithError("the editor did not open");
    return;
  }
  MenuCharacterEditorState* editor = screen.at<MenuCharacterEditorState>();
  auto* shown = dynamic_cast<tempra::objects::MenuCharacter*>(editor->grpWeekCharacters->members.at(0).get());
  // The text events go to the stage and not to the field, so the field needs the focus for the
  // characters to reach it.
  editor->imageInputText->set_hasFocus(true);
  uint64_t probes = 0;
  int atlasChanges = 0, typed = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      // Atlases are compared by address, so a change to another atlas object counts even if it
      // holds the same picture. This local `frames` is a pointer; `screen.frames(1)` below steps
      // the game.
      auto* frames = shown->frames.get();
      // `probes()` is a running total, so the difference is taken around each key. The frame
      // stepped after the dispatch lies inside the window, so look-ups put off until the next
      // update are counted too.
      const uint64_t before = tempra::ContentFiles::probes();
      platform::input::TextEvent e;
      e.text = "a";
      platform::app::Stage::current().textInput.dispatch(e);
      screen.frames(1);
      probes += tempra::ContentFiles::probes() - before;
      atlasChanges += shown->frames.get() != frames ? 1 : 0;
      ++typed;
    }
  }
  state.counters["characters_typed"] = typed;
  // Shows that the characters arrived: zero look-ups would mean nothing if the field had ignored
  // the keys.
  state.counters["image_length"] = double(editor->imageInputText->text.size());
  state.counters["disk_probes"] = double(probes);
  state.counters["atlas_changes"] = atlasChanges;
}
BENCHMARK(TypingIntoTheImageField)->Iterations(1)->Unit(benchmark::kMillisecond);

using tempra::states::editors::WeekEditorFreeplayState;
using tempra::states::editors::WeekEditorState;

void TypingIntoTheWeekSongsField(benchmark::State& state) {
  Screen screen;
  if (!screen.start()) {
    benchsupport::fail(state, "the game did not start over the built content");
    return;
  }
  FlxTransitionableState::skipNextTransIn = FlxTransitionableState::skipNextTransOut = true;
  // The state is made here because its constructor takes an argument, which `NextState::of` is not
  // given in the other benchmarks. The argument is an empty Dynamic, so no week is passed in.
  FlxG::switchState(flixel::util::typeLimit::NextState::fromState(runtime::make<WeekEditorState>(Dynamic())));
  if (!screen.until([&] { return screen.at<WeekEditorState>() != nullptr; })) {
    state.SkipWithError("the editor did not open");
    return;
  }
  WeekEditorState* editor = screen.at<WeekEditorState>();
  std::vector<tempra::objects::MenuCharacter*> slots;
  for (int i = 0; i < 3; ++i)
    slots.push_back(
        dynamic_cast<tempra::objects::MenuCharacter*>(editor->grpWeekCharacters->members.at(i).get()));
  editor->songsInputText->set_hasFocus(true);
  uint64_t probes = 0;
  int atlasChanges = 0, typed = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      // Taken afresh before every key, one pointer per slot. One key can therefore add up to 3 to
      // `atlasChanges`, and 100 keys up to 300.
      std::vector<void*> frames;
      for (auto* s : slots) frames.push_back(s->frames.get());
      const uint64_t before = tempra::ContentFiles::probes();
      platform::input::TextEvent e;
      // Keys 9, 19, ... 99 are commas, so the text grows as runs of nine letters, each closed by a
      // comma: 90 letters and 10 commas in all.
      e.text = i % 10 == 9 ? "," : "a";
      platform::app::Stage::current().textInput.dispatch(e);
      screen.frames(1);
      probes += tempra::ContentFiles::probes() - before;
      for (size_t k = 0; k < slots.size(); ++k) atlasChanges += slots[k]->frames.get() != frames[k] ? 1 : 0;
      ++typed;
    }
  }
  // Read from the editor's week data and not from the text field, so the row count shows that the
  // typing reached the week. A `songs` value that is no array is reported as 0 rows.
  const runtime::Array* songs = runtime::Reflect::field(editor->weekFile, runtime::Symbol("songs")).asArray();
  state.counters["characters_typed"] = typed;
  state.counters["song_rows"] = songs ? songs->get_length() : 0;
  state.counters["disk_probes"] = double(probes);
  state.counters["atlas_changes"] = atlasChanges;
}
BENCHMARK(TypingIntoTheWeekSongsField)->Iterations(1)->Unit(benchmark::kMillisecond);

// Counts cache keys containing "icons/", not distinct pictures, so one picture stored under two
// such keys would count twice.
size_t cachedIcons() {
  size_t n = 0;
  if (FlxG::bitmap && FlxG::bitmap->_cache)
    for (const auto& [key, graphic] : *FlxG::bitmap->_cache)
      n += key.find("icons/") != std::string::npos ? 1 : 0;
  return n;
}

void FreeplayTabOfFiftySongs(benchmark::State& state) {
  Screen screen;
  if (!screen.start()) {
    benchsupport::fail(state, "the game did not start over the built content");
    return;
  }
  const char* icons[] = {"bf", "dad", "gf", "face", "bf-old"};
  // A row is a name, an icon and three numbers. Row 7 is "song 7" with icon 7 % 5 = 2, "gf", and
  // the numbers 7, 100, 200. Each icon serves ten rows.
  auto rows = runtime::makeArray();
  for (int i = 0; i < 50; ++i)
    rows->push(
        Dynamic(runtime::makeArray({Dynamic("song " + std::to_string(i)), Dynamic(icons[i % 5]),
                                    Dynamic(runtime::makeArray({Dynamic(i), Dynamic(100), Dynamic(200)}))})));
  const Dynamic week(runtime::makeAnon({{runtime::Symbol("songs"), Dynamic(rows)},
                                        {runtime::Symbol("weekCharacters"), Dynamic(runtime::makeArray())},
                                        {runtime::Symbol("weekName"), Dynamic("w")}}));
  // Taken after the hub has started, so icon pictures cached by then are not put down to the tab.
  const size_t before = cachedIcons();
  int rowsShown = 0;
  for (auto _ : state) {
    FlxTransitionableState::skipNextTransIn = FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(
        flixel::util::typeLimit::NextState::fromState(runtime::make<WeekEditorFreeplayState>(week)));
    if (!screen.until([&] { return screen.at<WeekEditorFreeplayState>() != nullptr; })) {
      state.SkipWithError("the tab did not open");
      return;
    }
    // Read as soon as the tab is the current state, so only rows built by then are counted.
    rowsShown = screen.at<WeekEditorFreeplayState>()->grpSongs->get_length();
  }
  state.counters["rows"] = rowsShown;
  // Must be kept equal to the length of `icons`, as must the 5 in `icons[i % 5]`.
  state.counters["distinct_icons"] = 5;
  state.counters["icon_pictures_cached"] = double(cachedIcons() - before);
}
BENCHMARK(FreeplayTabOfFiftySongs)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
