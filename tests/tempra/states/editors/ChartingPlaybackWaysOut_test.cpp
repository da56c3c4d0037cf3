// Leaving the chart editor: Backspace to the hub, Escape into the pause
// menu and that menu's rows, which resume, remember a start time and play
// from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/FlxSave.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingContent.h"
#include "tempra/states/editors/ChartingOptionsSubmenu.h"
#include "tempra/states/editors/MasterEditorMenu.h"

namespace {

using flixel::input::keyboard::FlxKey;
using tempra::states::PlayState;
using tempra::states::editors::ChartingOptionsSubmenu;
using tempra::states::editors::ChartingState;
using tempra::states::editors::MasterEditorMenu;

const char* kChart =
    R"({"song": "Test", "bpm": 150, "keys": 4, "lanes": 2, "player1": "bf", "player2": "dad",)"
    R"( "arrowSkin": "default", "events": [], "notes": [{"sectionBeats": 4, "sectionNotes": []}]})";

class ChartingPlaybackWaysOutTest : public game_test::ChartingContent {
 protected:
  // The second frame takes in the release, so a following press of the same key counts as new.
  // Tests that must look one frame after a key goes down handle the keys themselves.
  void press(int key, std::initializer_list<int> held = {}) {
    for (int k : held) keyDown(k);
    keyDown(key);
    frame();
    keyUp(key);
    for (int k : held) keyUp(k);
    frame();
  }
  // Null when the editor has been left, when no substate is open or when the open one is of
  // another type, so it serves to check both an open and a closed menu.
  ChartingOptionsSubmenu* menu() const {
    return editor() ? dynamic_cast<ChartingOptionsSubmenu*>(editor()->subState.get()) : nullptr;
  }
};

TEST_F(ChartingPlaybackWaysOutTest, BackspaceLeavesForTheHubOutOfChartingMode) {
  open(kChart);
  // Switched on first, so that the last check proves leaving cleared it.
  PlayState::chartingMode = true;
  keyDown(FlxKey::BACKSPACE);
  frame();
  keyUp(FlxKey::BACKSPACE);
  // The change of state can take a number of frames; the loop ends as soon as the hub is there and
  // gives up after 100.
  for (int i = 0; i < 100 && !dynamic_cast<MasterEditorMenu*>(state()); ++i) frame();
  EXPECT_NE(dynamic_cast<MasterEditorMenu*>(state()), nullptr);
  EXPECT_FALSE(PlayState::chartingMode);
}

TEST_F(ChartingPlaybackWaysOutTest, EscapeOpensThePauseMenuWhichAnEarlyEscapeCannotClose) {
  open(kChart);
  // One frame only: press() would run a second and bring the menu closer to accepting Escape.
  keyDown(FlxKey::ESCAPE);
  frame();
  keyUp(FlxKey::ESCAPE);
  ASSERT_NE(menu(), nullptr);
  EXPECT_FALSE(menu()->canexit);
  // A second Escape before 0.05 s have passed.
  keyDown(FlxKey::ESCAPE);
  frame();
  keyUp(FlxKey::ESCAPE);
  EXPECT_NE(menu(), nullptr);
  // Four frames of 1/60 s are about 0.067 s, past the 0.05 s wait.
  frames(4);
  press(FlxKey::ESCAPE);
  EXPECT_EQ(menu(), nullptr);
}

TEST_F(ChartingPlaybackWaysOutTest, TheRowsWrapAndUpWithDownKeepsTheRow) {
  open(kChart);
  press(FlxKey::ESCAPE);
  ASSERT_NE(menu(), nullptr);
  // The rows run from 0 to 5, so Up from 0 wraps to 5 and Down from 5 wraps to 0.
  press(FlxKey::UP);
  EXPECT_EQ(menu()->curSelected, 5) << "up on Resume";
  press(FlxKey::DOWN);
  EXPECT_EQ(menu()->curSelected, 0) << "down on the last row";
  // Both keys in one frame make two moves that cancel out, leaving the row at 0.
  keyDown(FlxKey::UP);
  keyDown(FlxKey::DOWN);
  frame();
  keyUp(FlxKey::UP);
  keyUp(FlxKey::DOWN);
  frame();
  EXPECT_EQ(menu()->curSelected, 0);
}

TEST_F(ChartingPlaybackWaysOutTest, TheMenuScrollsAudiblyOnOpeningAndEachMove) {
  writeOgg("assets/shared/sounds/scrollMenu.ogg");
  open(kChart);
  // The sounds at the menu's volume playing now, new or recycled alike.
  std::vector<flixel::sound::FlxSound*> heard;
  // `heard` grows across calls, so the result is a running total and a sound still playing is not
  // counted twice. Sounds at volumes other than 0.4 are left out.
  auto count = [&] {
    for (const auto& member : flixel::FlxG::sound->list->members)
      if (auto* s = dynamic_cast<flixel::sound::FlxSound*>(member.get());
          s && s->exists && s->get_playing() && std::abs(s->get_volume() - 0.4) < 1e-9 &&
          std::find(heard.begin(), heard.end(), s) == heard.end())
        heard.push_back(s);
    return heard.size();
  };
  press(FlxKey::ESCAPE);
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(count(), 1u) << "opening";
  press(FlxKey::DOWN);
  EXPECT_EQ(count(), 2u) << "a move";
  keyDown(FlxKey::UP);
  keyDown(FlxKey::DOWN);
  frame();
  keyUp(FlxKey::UP);
  keyUp(FlxKey::DOWN);
  frame();
  EXPECT_EQ(count(), 4u) << "up and down together, twice";
}

TEST_F(ChartingPlaybackWaysOutTest, ASetStartTimeIsWherePlayFromStartTimeBegins) {
  writeOgg("assets/songs/test/Inst.ogg");
  open(kChart);
  ChartingState::startTime = 0;
  flixel::FlxG::sound->music->set_time(40);
  press(FlxKey::ESCAPE);
  ASSERT_NE(menu(), nullptr);
  // Three Downs from Resume reach row 3, which stores the music's position, 40 ms; one more
  // reaches the row that plays from it.
  for (int i = 0; i < 3; ++i) press(FlxKey::DOWN);
  press(FlxKey::ENTER);
  EXPECT_NEAR(ChartingState::startTime, 40, 1);
  ASSERT_NE(menu(), nullptr) << "the menu stays open";
  // A starting value far from 40, so the check below passes only if the play row writes the time.
  PlayState::startOnTime = -1;
  press(FlxKey::DOWN);
  press(FlxKey::ENTER);
  EXPECT_NEAR(PlayState::startOnTime, 40, 1);
  EXPECT_EQ(text(PlayState::SONG), text(ChartingState::_song));
  // Both are statics that outlive the test, so they go back to 0 for the ones that follow.
  ChartingState::startTime = 0;
  PlayState::startOnTime = 0;
}

TEST_F(ChartingPlaybackWaysOutTest, EveryPlayRowAutosavesTheChartItPlays) {
  struct Case {
    const char* row;
    int downs;
  };
  const Case cases[] = {{"Play from beginning", 1}, {"Play from here", 2}, {"Play from start time", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    open(kChart);
    ASSERT_TRUE(flixel::FlxG::save->bind("chart-autosave"));
    press(FlxKey::ESCAPE);
    ASSERT_NE(menu(), nullptr);
    // An edit after the menu opened, so only the row's own autosave holds it.
    flixel::FlxG::save->data->set(runtime::Symbol("autosave"), runtime::Dynamic());
    runtime::Reflect::setField(ChartingState::_song, runtime::Symbol("speed"), runtime::Dynamic(2.5));
    for (int i = 0; i < c.downs; ++i) press(FlxKey::DOWN);
    // Ties the number of Downs to the row's label, so a reordered menu fails here instead of
    // testing the wrong row.
    ASSERT_EQ(menu()->menuItems[size_t(menu()->curSelected)], c.row);
    press(FlxKey::ENTER);
    const runtime::Dynamic stored = flixel::FlxG::save->data->get(runtime::Symbol("autosave"));
    ASSERT_TRUE(stored.isString());
    EXPECT_EQ(text(field(runtime::json::parse(stored.toString()), "song")), text(ChartingState::_song));
    EXPECT_NE(stored.toString().find("\"speed\":2.5"), std::string::npos);
    PlayState::startOnTime = 0;
    // Ends the game so that the next case opens a fresh editor and menu.
    endGame();
  }
}

}  // namespace
