// Any text as the chart editor's stored autosave and as the song's events
// file, through "Load Autosave" and "Load Events" of a live editor. Nothing
// may throw or crash; the chart on screen stays as it was unless the text
// is one the action takes: "Load Events" then holds exactly the file's
// event list and the same notes, "Load Autosave" opens a new editor on the
// chart the text gives.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content_root.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/ui/FlxButtonEvent.h"
#include "flixel/util/FlxSave.h"
#include "platform/app/Stage.h"
#include "runtime/Anon.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "tempra/data/Song.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"

namespace {

namespace fs = std::filesystem;
using runtime::Dynamic;
using runtime::Symbol;
using tempra::states::PlayState;
using tempra::states::editors::ChartingState;

const char* kChart =
    R"({"song": "Test", "bpm": 150, "keys": 4, "lanes": 2, "speed": 1, "needsVoices": false,)"
    R"( "arrowSkin": "default", "player1": "bf", "player2": "dad", "gfVersion": "gf", "stage": "stage",)"
    R"( "notes": [{"sectionBeats": 4, "mustHitSection": true, "sectionNotes": [[0, 1, 0, ""], [750, 6, 300, ""]]}],)"
    R"( "events": [[500, [["Hey!", "BF", ""]]]]})";

void check(bool ok) {
  if (!ok) std::abort();
}

Dynamic member(const Dynamic& object, const char* name) { return runtime::Reflect::field(object, Symbol(name)); }
std::string text(const Dynamic& value) { return runtime::json::stringify(value); }

int32_t now = 1000;
void frame() {
  now += 20;
  platform::input::Event event;
  platform::app::Stage::current().enterFrame.dispatch(event);
}

flixel::FlxGame& game() {
  static runtime::Ref<flixel::FlxGame> made = [] {
    fuzz::writeFiles({{"assets/shared/noteskins/default.json", "{}"}});
    // Every slot the run binds lies in the scratch root, never the user's saves.
    setenv("XDG_DATA_HOME", (fuzz::contentRoot() + "/.saves").c_str(), 1);
    PlayState::SONG = runtime::json::parse(kChart);
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    // A small game: each chart the text gives opens an editor twice, and
    // its backdrop, eight screens tall, is drawn anew each time.
    auto g = runtime::make<flixel::FlxGame>(320, 180, flixel::FlxGame::InitialState::of<ChartingState>(), 50, 50,
                                            true, false);
    g->getTimer = [] { return now; };
    g->addToStage();
    for (int i = 0; i < 5 && !dynamic_cast<ChartingState*>(g->_state.get()); ++i) frame();
    // The autosave goes to a slot of its own.
    flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
    check(flixel::FlxG::save->bind("chart-load-text"));
    return g;
  }();
  return *made;
}

ChartingState& editor() {
  auto* shown = dynamic_cast<ChartingState*>(game()._state.get());
  check(shown != nullptr);
  return *shown;
}

flixel::ui::FlxButton* button(ChartingState& e, const std::string& caption) {
  flixel::ui::FlxButton* found = nullptr;
  std::function<void(flixel::FlxBasic*)> search = [&](flixel::FlxBasic* b) {
    if (auto* button = dynamic_cast<flixel::ui::FlxButton*>(b); button && button->get_text() == caption)
      found = button;
    if (auto* g = dynamic_cast<flixel::group::FlxTypedSpriteGroup*>(b))
      for (const auto& m : g->get_members()) search(m.get());
  };
  search(static_cast<flixel::FlxBasic*>(e.UI_box.get()));
  check(found != nullptr);
  return found;
}

// The chart the editor starts each input on, shared with the gameplay.
void freshChart(ChartingState& e) {
  ChartingState::_song = PlayState::SONG = runtime::json::parse(kChart);
  ChartingState::curSec = 0;
  e.updateGrid();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  ChartingState& e = editor();
  freshChart(e);

  // "Load Events": the file read and parsed first, the events replaced
  // only by a list the file holds.
  const fs::path file = fs::path(fuzz::contentRoot()) / "assets/songs/test/events.json";
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << input;
  Dynamic expected;
  try {
    expected = member(tempra::data::Song::loadFromJson("events", std::string("test")), "events");
  } catch (...) {
  }
  const std::string notes = text(member(ChartingState::_song, "notes"));
  const std::string events = text(member(ChartingState::_song, "events"));
  try {
    button(e, "Load Events")->onUp->fire();
  } catch (...) {
    std::abort();
  }
  check(&editor() == &e);
  check(text(member(ChartingState::_song, "notes")) == notes);
  check(text(member(ChartingState::_song, "events")) == (expected.asArray() ? text(expected) : events));

  // "Load Autosave": a chart opens a new editor on it; anything else leaves
  // the editor and its chart.
  freshChart(e);
  flixel::FlxG::save->data->set(Symbol("autosave"), Dynamic(input));
  Dynamic chart;
  try {
    chart = tempra::data::Song::parseJSONshit(input);
  } catch (...) {
  }
  const bool taken = member(chart, "notes").asArray() != nullptr;
  const Dynamic before = PlayState::SONG;
  const std::string shown = text(before);
  try {
    button(e, "Load Autosave")->onUp->fire();
  } catch (...) {
    std::abort();
  }
  for (int i = 0; i < 10 && &editor() == &e; ++i) frame();
  if (taken) {
    check(&editor() != &e);
    check(ChartingState::_song.asObject() == PlayState::SONG.asObject());
    check(PlayState::SONG.asObject() != before.asObject());
    // The next input starts from an editor on the first chart again: the
    // panel copies its title and tempo into the chart each frame.
    ChartingState* opened = &editor();
    PlayState::SONG = runtime::json::parse(kChart);
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    flixel::FlxG::resetState();
    for (int i = 0; i < 10 && &editor() == opened; ++i) frame();
    check(&editor() != opened);
  } else {
    check(&editor() == &e);
    check(PlayState::SONG.asObject() == before.asObject());
    check(text(PlayState::SONG) == shown);
  }
  return 0;
}
