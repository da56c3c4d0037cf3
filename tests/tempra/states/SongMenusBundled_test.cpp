// The song menus over the bundled content, as a new user first sees them:
// the demo week in the story menu and its songs in freeplay, each starting
// the gameplay state with its chart.

#include <gtest/gtest.h>

#include <filesystem>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/FlxSave.h"
#include "platform/app/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "runtime/Reflect.h"
#include "tempra/data/StageData.h"
#include "tempra/data/WeekData.h"
#include "tempra/states/FreeplayState.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/StoryMenuState.h"
#include "tempra/support/ScreenGame.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using tempra::states::FreeplayState;
using tempra::states::PlayState;
using tempra::states::StoryMenuState;

constexpr int kEnter = 13, kE = 69;

// Runs the menus on symlinks to the built assets and content, so the names and counts expected
// below follow the bundled week data and change with it. The PlayState statics that starting a
// song overwrites are kept in SetUp and put back in TearDown.
class BundledMenusTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    const fs::path built = fs::path(ZINDLE_BUILD_DIR);
    // These are links to whole folders, so a test that wrote under root's assets or content would
    // change the build tree itself. The call throws if the link's path already exists.
    fs::create_directory_symlink(built / "assets", root + "/assets");
    fs::create_directory_symlink(built / "content", root + "/content");
    FlxG::save = runtime::make<flixel::util::FlxSave>();
    FlxG::save->bind("tempra", runtime::Dynamic("KorvoTeam/Vs.-Zindle"));
    // Without this the menu would open under a transition and the first key press could be lost to
    // it.
    FlxTransitionableState::skipNextTransIn = true;
    playlist_ = PlayState::storyPlaylist;
    storyMode_ = PlayState::isStoryMode;
    difficulty_ = PlayState::storyDifficulty;
  }
  void TearDown() override {
    PlayState::storyPlaylist = playlist_;
    PlayState::isStoryMode = storyMode_;
    PlayState::storyDifficulty = difficulty_;
    tempra::data::StageData::forceNextDirectory.reset();
    // The week list and map are static and outlive the state; left filled, they would carry this
    // test's weeks into the next one.
    tempra::data::WeekData::weeksList.clear();
    tempra::data::WeekData::weeksLoaded->clear();
    ScreenGameTest::TearDown();
  }
  static void send(int key, bool down) {
    platform::input::KeyboardEvent e;
    e.keyCode = key;
    // Letter key codes are the upper-case characters, so adding 32 gives the lower-case one: E is
    // 69 and becomes 101, 'e'. Enter (13) is no letter and gets 0.
    e.charCode = key >= 'A' && key <= 'Z' ? key + 32 : 0;
    if (down)
      platform::app::Stage::current().keyDown.dispatch(e);
    else
      platform::app::Stage::current().keyUp.dispatch(e);
  }
  // The release is sent after the frame, so that frame sees the key held. The release itself takes
  // effect for the following frame.
  void press(int key) {
    send(key, true);
    frame();
    send(key, false);
  }
  std::string song() const { return runtime::Reflect::field(PlayState::SONG, "song").toString(); }

  tempra_test::StaticsSnapshot scores_{"tempra.data.Highscore"};
  tempra_test::StaticsSnapshot story_{"tempra.states.StoryMenuState"};
  tempra_test::StaticsSnapshot freeplay_{"tempra.states.FreeplayState"};

 private:
  runtime::Ref<runtime::Array> playlist_;
  bool storyMode_ = false;
  int32_t difficulty_ = 1;
};

TEST_F(BundledMenusTest, TheStoryMenuShowsTheDemoWeekAndStartsIt) {
  // Both statics are read by the state as it opens, so they must be set before start().
  StoryMenuState::curWeek = 0;
  StoryMenuState::curDiff = 1;
  start(flixel::FlxGame::InitialState::of<StoryMenuState>());
  frame();
  auto* menu = dynamic_cast<StoryMenuState*>(state());
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->weekText->get_text(), "Week 1");
  EXPECT_EQ(menu->weekNameText->get_text(), "Opening Night");
  EXPECT_EQ(menu->songsText->get_text(), "Spark Step\nCloud Chase\nMoonlit Duet\n");
  // With the closing transition skipped, the switch is requested within the one frame that press()
  // runs, which is what the checks on _nextState need.
  FlxTransitionableState::skipNextTransOut = true;
  press(kEnter);
  EXPECT_EQ(song(), "Spark Step");
  ASSERT_TRUE(PlayState::storyPlaylist);
  EXPECT_EQ(PlayState::storyPlaylist->items.size(), 3u);
  EXPECT_TRUE(dynamic_cast<PlayState*>(game->_nextState.state()));
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BundledMenusTest, FreeplayListsTheDemoSongsAndStartsOneAtHard) {
  FreeplayState::curWeek = 0;
  FreeplayState::curDiff = 1;
  start(flixel::FlxGame::InitialState::of<FreeplayState>());
  frame();
  auto* menu = dynamic_cast<FreeplayState*>(state());
  ASSERT_TRUE(menu);
  std::vector<std::string> names;
  // The cast is unchecked: it holds as long as each member of this group is a FlxText.
  for (const auto& m : menu->opsn->members) names.push_back(static_cast<flixel::text::FlxText*>(m.get())->get_text());
  EXPECT_EQ(names, (std::vector<std::string>{"Spark Step", "Cloud Chase", "Moonlit Duet"}));
  EXPECT_TRUE(menu->port->shader);
  // One press of E moves the difficulty from 1 to 2, the value storyDifficulty must have after
  // Enter.
  press(kE);
  FlxTransitionableState::skipNextTransOut = true;
  press(kEnter);
  EXPECT_EQ(song(), "Spark Step");
  EXPECT_EQ(PlayState::storyDifficulty, 2);
  EXPECT_FALSE(PlayState::isStoryMode);
  EXPECT_TRUE(dynamic_cast<PlayState*>(game->_nextState.state()));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
