/*
 * Taps the plugins' hotkeys in a running game and checks which state comes up, whether the tracked
 * assets survived the switch and what the picker has chosen. Screen writes a note each time it is
 * created; a test loads a picture, taps a key and reads from the notes how the new screen found
 * the caches. The notes are static and pile up over switches, so a test clears them just before
 * the tap it wants to observe.
 */
#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/system/frontEnds/PluginFrontEnd.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/text/FlxText.h"
#include "runtime/Map.h"
#include "runtime/Type.h"
#include "tempra/Paths.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/plugins/DebugState.h"
#include "tempra/plugins/HotReloadPlugin.h"
#include "tempra/plugins/StateSwitchPlugin.h"
#include "tempra/states/FlashingState.h"
#include "tempra/states/TitleState.h"
#include "tempra/states/transitions/BaseTransitionState.h"
#include "tempra/support/ScreenGame.h"

namespace {

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using runtime::Dynamic;
using tempra::Paths;
using tempra::plugins::DebugState;

constexpr int kF5 = 116, kF6 = 117, kF8 = 119, kLeft = 37, kRight = 39, kEnter = 13;

// A screen that writes, as it is created, whether the picture is still kept.
class Screen : public tempra::backend::MusicBeatState {
 public:
  // Static, as is `kept`, because a reload builds a new Screen and members of the old one would be
  // lost with it.
  static std::vector<std::string> log;
  void create() override {
    // Noted before the base class runs its own create, so nothing that it does can change the
    // answer.
    log.push_back(std::string("create ") + (Paths::currentTrackedAssets->exists(Dynamic(kept)) ? "kept" : "released"));
    MusicBeatState::create();
  }
  static std::string kept;
};
std::vector<std::string> Screen::log;
std::string Screen::kept;

class PluginsTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    Screen::log.clear();
    writePng("assets/shared/images/pic.png");
    // Without this the first screen would arrive under a transition overlay.
    FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::of<Screen>());
    // The plugins are added once the game runs, hot reload first; the test of the plugin list
    // relies on this order.
    tempra::plugins::HotReloadPlugin::init();
    tempra::plugins::StateSwitchPlugin::init();
    frame();
    // The first screen has already written its note by now, judged by whatever path an earlier
    // test left here.
    Screen::kept = "";
  }
  // Loads the picture for the current screen.
  void loadPicture() {
    ASSERT_NE(Paths::image("pic"), nullptr);
    // The tracked assets are keyed by the full path, while Paths::image takes the short name.
    Screen::kept = "assets/shared/images/pic.png";
    ASSERT_TRUE(Paths::currentTrackedAssets->exists(Dynamic(Screen::kept)));
  }
  // A transition runs as the substate of the current state. The result is null when there is no
  // state, no substate or one of another kind.
  tempra::states::transitions::BaseTransitionState* overlay() const {
    return state() ? dynamic_cast<tempra::states::transitions::BaseTransitionState*>(state()->subState.get())
                   : nullptr;
  }
  DebugState* picker() const { return dynamic_cast<DebugState*>(state()); }
};

TEST_F(PluginsTest, BothJoinThePluginListAfterTheEnginesOwn) {
  const auto& list = FlxG::plugins->list;
  ASSERT_GE(list.size(), 2u);
  EXPECT_NE(dynamic_cast<tempra::plugins::HotReloadPlugin*>(list[list.size() - 2].get()), nullptr);
  EXPECT_NE(dynamic_cast<tempra::plugins::StateSwitchPlugin*>(list.back().get()), nullptr);
}

TEST_F(PluginsTest, F5RebuildsTheScreenWithoutTransitionsAndKeepsTheCaches) {
  loadPicture();
  // Kept for comparison only; the old screen is not followed after the switch.
  flixel::FlxState* before = state();
  Screen::log.clear();
  tap(kF5);
  EXPECT_NE(state(), before);
  EXPECT_NE(dynamic_cast<Screen*>(state()), nullptr);
  EXPECT_EQ(overlay(), nullptr) << "no arrival overlay";
  // One entry also shows that the tap built the screen exactly once.
  EXPECT_EQ(Screen::log, (std::vector<std::string>{"create kept"}));
  EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
  EXPECT_FALSE(FlxTransitionableState::skipNextTransOut);
  // A normal switch afterwards plays its departure again.
  FlxG::switchState(flixel::util::typeLimit::NextState::of<Screen>());
  // Both skip flags are down again, so the switch does not happen at once: the departure overlay
  // comes up first.
  frame();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->status, 0);
}

TEST_F(PluginsTest, F6ClearsTheCachesOnceForTheNextScreenOnly) {
  loadPicture();
  Screen::log.clear();
  tap(kF6);
  EXPECT_EQ(Screen::log, (std::vector<std::string>{"create released"}));
  EXPECT_EQ(overlay(), nullptr);
  // The picture has to be loaded again, since F6 dropped it. The F5 after it must find it kept,
  // which shows that the clearing held for one switch only.
  loadPicture();
  tap(kF5);
  EXPECT_EQ(Screen::log, (std::vector<std::string>{"create released", "create kept"}));
}

TEST_F(PluginsTest, F8OpensAFreshPickerEvenFromThePicker) {
  tap(kF8);
  ASSERT_NE(picker(), nullptr);
  DebugState* first = picker();
  tap(kRight);
  // The choice is moved first, so that the 0 after the second F8 proves a new picker and not the
  // old one kept.
  EXPECT_EQ(first->curSel, 1);
  tap(kF8);
  ASSERT_NE(picker(), nullptr);
  EXPECT_NE(picker(), first);
  EXPECT_EQ(picker()->curSel, 0);
  EXPECT_EQ(picker()->cur->get_text(), "tempra.states.editors.ChartingState");
}

TEST_F(PluginsTest, ThePickerShowsOneCentredLine) {
  tap(kF8);
  ASSERT_NE(picker(), nullptr);
  flixel::text::FlxText* line = picker()->cur.get();
  ASSERT_NE(line, nullptr);
  EXPECT_DOUBLE_EQ(line->x, 0);
  // Half of the 720 high screen less half of the 32 point text gives 344. The field spans the full
  // 1280 from x = 0, so centring the text in it centres it on the screen.
  EXPECT_DOUBLE_EQ(line->y, 720 * 0.5 - 16);
  EXPECT_DOUBLE_EQ(line->get_fieldWidth(), 1280);
  EXPECT_EQ(line->get_size(), 32);
  EXPECT_EQ(line->get_alignment(), "center");
}

TEST_F(PluginsTest, LeftAndRightChooseAndWrapAround) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> presses;  // keys held together, per press
    std::string shown;
  };
  // The list has five entries: one left from index 0 lands on index 4, and five rights come back
  // to index 0.
  const Case cases[] = {
      {"one right", {{kRight}}, "tempra.states.editors.CharacterEditorState"},
      {"one left from the start", {{kLeft}}, "tempra.states.FreeplayState"},
      {"both at once: right", {{kLeft, kRight}}, "tempra.states.editors.CharacterEditorState"},
      {"right past the end", {{kRight}, {kRight}, {kRight}, {kRight}, {kRight}}, "tempra.states.editors.ChartingState"},
  };
  for (const Case& c : cases) {
    // A fresh picker for each case starts at index 0, whatever the case before had chosen.
    tap(kF8);
    ASSERT_NE(picker(), nullptr) << c.name;
    for (const auto& keys : c.presses) {
      // The keys go down before the frame, so that it sees them together; the frame after their
      // release lets the next press count as a new one.
      for (int key : keys) keyDown(key);
      frame();
      for (int key : keys) keyUp(key);
      frame();
    }
    EXPECT_EQ(picker()->cur->get_text(), c.shown) << c.name;
  }
}

TEST_F(PluginsTest, ConfirmOpensTheEntryOrReportsOneNotInThisBuild) {
  tap(kF8);
  ASSERT_NE(picker(), nullptr);
  // Every screen the list names exists: a name no class has stands in for
  // one this build lacks.
  picker()->stateList[1] = "tempra.states.editors.NoSuchEditor";
  ASSERT_EQ(runtime::Type::resolveClass("tempra.states.editors.NoSuchEditor"), nullptr);
  tap(kRight);
  tap(kEnter);
  frames(2);
  ASSERT_NE(picker(), nullptr) << "the picker stays";
  // The unknown entry is reported once and leaves the picker usable, so the next right moves on
  // from index 1 to the title screen at index 2.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("tempra.states.editors.NoSuchEditor"), std::string::npos) << errors[0];
  tap(kRight);
  EXPECT_EQ(picker()->cur->get_text(), "tempra.states.TitleState");
  tap(kEnter);
  frames(2);
  // The title screen, or on a first start the screen it hands over to.
  EXPECT_TRUE(dynamic_cast<tempra::states::TitleState*>(state()) ||
              dynamic_cast<tempra::states::FlashingState*>(state()));
}

}  // namespace
