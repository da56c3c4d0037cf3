#pragma once
// The screen fixture for the chart editor: the built pictures, note skins,
// characters and fonts under the content root, the editor's class-wide
// state put back after each test, the mouse at a world position, and
// charts written as JSON text.

#include <filesystem>
#include <initializer_list>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/typeLimit/NextState.h"
#include "platform/app/Stage.h"
#include "platform/input/MouseEvent.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "support/LinkTree.h"
#include "tempra/Paths.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/support/ScreenGame.h"

namespace game_test {

class ChartingContent : public ScreenGameTest {
 protected:
  using ChartingState = tempra::states::editors::ChartingState;

  void SetUp() override {
    ScreenGameTest::SetUp();
    saved_ = {ChartingState::curSec, ChartingState::lastSong, ChartingState::vortex, ChartingState::lanes,
              ChartingState::initialKeyCount, ChartingState::quantization, ChartingState::curQuant};
    resetStatics();
    const std::filesystem::path built = std::filesystem::path(ZINDLE_BUILD_DIR);
    std::filesystem::create_directories(root + "/assets/shared");
    for (const char* folder : {"images", "noteskins", "characters"})
      testsupport::linkTree(built / "assets/shared" / folder, root + "/assets/shared/" + folder);
    testsupport::linkTree(built / "assets/fonts", root + "/assets/fonts");
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    platform::app::Stage::current().setMousePosition(0, 0);
  }
  void TearDown() override {
    if (flixel::FlxG::sound && flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
    platform::app::Stage::current().setMousePosition(0, 0);
    ScreenGameTest::TearDown();
    resetStatics();
    ChartingState::curSec = saved_.curSec;
    ChartingState::lastSong = saved_.lastSong;
    ChartingState::vortex = saved_.vortex;
    ChartingState::lanes = saved_.lanes;
    ChartingState::initialKeyCount = saved_.initialKeyCount;
    ChartingState::quantization = saved_.quantization;
    ChartingState::curQuant = saved_.curQuant;
    for (auto* handler : {&tempra::objects::Note::handler, &tempra::objects::StrumNote::handler})
      *handler = nullptr;
    tempra::states::PlayState::noteSkin = nullptr;
  }
  static void resetStatics() {
    ChartingState::_song = runtime::Dynamic();
    ChartingState::vocals = nullptr;
    ChartingState::textBox = nullptr;
    ChartingState::clickForInfo = nullptr;
    ChartingState::curSec = 0;
    ChartingState::lastSong.clear();
    ChartingState::vortex = false;
    ChartingState::lanes = 2;
    ChartingState::initialKeyCount = 4;
    ChartingState::quantization = 16;
    ChartingState::curQuant = 3;
  }

  // Opens the editor on a chart given as JSON text (or on none).
  void open(const std::string& chart = {}) {
    tempra::states::PlayState::SONG = chart.empty() ? runtime::Dynamic() : runtime::json::parse(chart);
    seedFriends(friendsSeed);
    start(flixel::FlxGame::InitialState::fromType(
        runtime::Registry::findClass("tempra.states.editors.ChartingState")));
    frame();
    ASSERT_NE(editor(), nullptr);
  }
  // Leaves the editor and opens a new one, as a second visit does.
  void reopen() {
    ChartingState* before = editor();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    flixel::FlxG::switchState(flixel::util::typeLimit::NextState::of<ChartingState>());
    for (int i = 0; i < 100 && editor() == before; ++i) frame();
    frame();
    ASSERT_NE(editor(), nullptr);
    ASSERT_NE(editor(), before);
  }
  // Another chart in the same game: the editor left and opened again.
  void reopenOn(const std::string& chart) {
    tempra::states::PlayState::SONG = runtime::json::parse(chart);
    reopen();
  }
  ChartingState* editor() const { return dynamic_cast<ChartingState*>(state()); }
  int32_t friendsSeed = 1;
  // The pair of friends is drawn at random; the game starting next draws
  // from `seed`, so pictures show the same pair every run.
  static void seedFriends(int32_t seed) {
    flixel::FlxG::signals->postGameReset.addOnce([seed] { flixel::FlxG::random->set_initialSeed(seed); });
  }

  static runtime::Dynamic field(const runtime::Dynamic& object, const char* name) {
    return runtime::Reflect::field(object, runtime::Symbol(name));
  }
  static runtime::Array* sectionNotes(int index) {
    return field(field(ChartingState::_song, "notes").asArray()->get(index), "sectionNotes").asArray();
  }
  static runtime::Array* events() { return field(ChartingState::_song, "events").asArray(); }
  static std::string text(const runtime::Dynamic& value) { return runtime::json::stringify(value); }

  static void mouseTo(double x, double y) { platform::app::Stage::current().setMousePosition(x, y); }
  static void send(platform::app::Stage::Dispatcher<platform::input::MouseEvent>& to) {
    platform::input::MouseEvent e;
    to.dispatch(e);
  }
  // A left click at (x, y) with the keys held, and the frames it takes.
  void click(double x, double y, std::initializer_list<int> held = {}, bool right = false) {
    mouseTo(x, y);
    for (int key : held) keyDown(key);
    frame();
    if (right) send(platform::app::Stage::current().rightMouseDown);
    send(platform::app::Stage::current().mouseDown);
    frame();
    send(platform::app::Stage::current().mouseUp);
    if (right) send(platform::app::Stage::current().rightMouseUp);
    for (int key : held) keyUp(key);
    frame();
  }
  void rightClick(double x, double y) {
    mouseTo(x, y);
    frame();
    send(platform::app::Stage::current().rightMouseDown);
    frame();
    send(platform::app::Stage::current().rightMouseUp);
    frame();
  }

  static constexpr int kShift = 16, kControl = 17, kAlt = 18;

 private:
  struct Saved {
    int32_t curSec;
    std::string lastSong;
    bool vortex;
    int32_t lanes, initialKeyCount, quantization, curQuant;
  } saved_{};
};

}  // namespace game_test
