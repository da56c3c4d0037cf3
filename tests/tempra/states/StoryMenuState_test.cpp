/*
 * Drives the story menu with key presses over the three-week test mod and checks the texts,
 * sprites and sounds it shows and the PlayState statics it hands to gameplay. Most tests set the
 * static week and difficulty or stored scores first, then call open(), because the menu reads them
 * as it is created. After that each press runs one frame, and the result is read from the menu's
 * own members or from the requested state. The last test needs no game: it fills the week map by
 * hand and asks only whether a week is locked.
 */
#include "tempra/states/StoryMenuState.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/tweens/FlxTween.h"
#include "runtime/Reflect.h"
#include "tempra/data/Highscore.h"
#include "tempra/objects/RankIcon.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/SongMenusFixture.h"
#include "tempra/states/TitleState.h"
#include "tempra/states/substates/ResetScoreSubStateZindle.h"

namespace {

using namespace menus_test;
using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::Highscore;
using tempra::states::PlayState;
using tempra::states::StoryMenuState;
using tempra::states::substates::ResetScoreSubStateZindle;

class StoryMenuTest : public SongMenusTest {
 protected:
  void open() {
    // Set on each call, since a test may open the menu more than once and the flag covers only the
    // next transition.
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::of<StoryMenuState>());
    frame();
    // A failed ASSERT here leaves only open(), not the test that called it, so the test would go
    // on with a null menu.
    ASSERT_NE(menu(), nullptr);
  }
  StoryMenuState* menu() const { return dynamic_cast<StoryMenuState*>(state()); }
  // The name of the sprite's current animation, or an empty string if it has none.
  static std::string look(flixel::FlxSprite* sprite) {
    auto* anim = sprite->animation->get_curAnim();
    return anim ? anim->name.value_or("") : "";
  }
  // One number for each bean, taken from its animation frame: 1 is lit and 0 is unlit. Each bean
  // must have a current animation, as nothing checks for null.
  std::vector<int> beans() const {
    std::vector<int> frames;
    for (const auto& bean : menu()->beans) frames.push_back(bean->animation->get_curAnim()->get_curFrame());
    return frames;
  }
};

TEST_F(StoryMenuTest, ListsOnlyWeeksStoryModeShowsAndStartsOnAValidWeek) {
  // Two weeks are shown, so 5 is out of range and the menu must fall back to 0.
  StoryMenuState::curWeek = 5;
  open();
  EXPECT_TRUE(PlayState::isStoryMode);
  EXPECT_EQ(tempra::data::WeekData::weeksList, (std::vector<std::string>{"alpha", "week2"}));
  EXPECT_EQ(menu()->loadedWeeks.size(), 2u);
  EXPECT_EQ(StoryMenuState::curWeek, 0);
  EXPECT_EQ(menu()->weekText->get_text(), "Week 1");
  EXPECT_EQ(menu()->weekNameText->get_text(), "Opening Night");
  EXPECT_EQ(menu()->songsText->get_text(), "Big Hill\nSecond\nThird\n");
  // A pointer shows "mid" when there is no week on its side, and its direction when there is one.
  EXPECT_EQ(look(menu()->pointerLeft.get()), "mid");
  EXPECT_EQ(look(menu()->pointerRight.get()), "right");
}

TEST_F(StoryMenuTest, UpdatesWaitForTheOpeningTransitionWhoseCloseSelectsTheWeekAgain) {
  flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
  // 7 is no week of this mod, so a 0 at the end must have been written by the menu.
  PlayState::storyWeek = 7;
  start(flixel::FlxGame::InitialState::of<StoryMenuState>());
  ASSERT_TRUE(menu());
  // This placeholder stays until the menu's first real update, which makes it a sign that updates
  // are still held back.
  EXPECT_EQ(menu()->scoreText->get_text(), "FIX YO CODE FATASS!");
  frame();
  ASSERT_TRUE(menu()->subState);
  press(kRight);
  EXPECT_EQ(StoryMenuState::curWeek, 0);
  // The limit of 200 frames, 4 seconds at 20 ms, turns a transition that never closes into a
  // failed assertion instead of an endless loop.
  for (int i = 0; i < 200 && menu()->subState; ++i) frame();
  ASSERT_FALSE(menu()->subState);
  frame();
  EXPECT_EQ(PlayState::storyWeek, 0);
  EXPECT_TRUE(menu()->persistentUpdate);
  EXPECT_EQ(menu()->scoreText->get_text(), "Score: 0");
}

TEST_F(StoryMenuTest, RightSlidesTheMapAndShowsTheNextWeekAtOnce) {
  open();
  press(kRight);
  EXPECT_EQ(StoryMenuState::curWeek, 1);
  EXPECT_EQ(PlayState::storyWeek, 1);
  EXPECT_EQ(menu()->weekText->get_text(), "Week 2");
  EXPECT_EQ(menu()->weekNameText->get_text(), "Second Night");
  EXPECT_EQ(menu()->songsText->get_text(), "Locked Song\n");
  EXPECT_EQ(look(menu()->pointerLeft.get()), "left");
  EXPECT_EQ(look(menu()->pointerRight.get()), "mid");
  ASSERT_TRUE(menu()->tweenMap);
  frame();
  // The slide goes left by 500, from 645 to 145. After one more frame it must be under way, and
  // after 1.1 seconds (55 frames) it must have ended exactly at 145 with the tween reference
  // cleared.
  EXPECT_LT(menu()->map->x, 645);
  seconds(1.1);
  EXPECT_DOUBLE_EQ(menu()->map->x, 145);
  EXPECT_FALSE(menu()->tweenMap);
  // Back and forth: the running slide is cancelled, one slide at a time.
  press(kLeft);
  // Holding a reference of its own lets the test look at the first tween after the menu has
  // replaced it.
  Ref<flixel::tweens::FlxTween> first = menu()->tweenMap;
  press(kRight);
  EXPECT_FALSE(first->active);
  seconds(1.1);
  EXPECT_DOUBLE_EQ(menu()->map->x, 145);
}

TEST_F(StoryMenuTest, MovingPastEitherEndOnlyRefuses) {
  struct Case {
    const char* name;
    int startWeek;
    int key;
  };
  for (const Case& c : {Case{"left on the first week", 0, kLeft}, Case{"right on the last week", 1, kRight}}) {
    StoryMenuState::curWeek = c.startWeek;
    open();
    // Lets the opening slides end, so the map's position can be compared before and after the key,
    // and then silences earlier sounds so that the counts start at zero.
    seconds(1.5);
    stopSounds();
    const std::string songs = menu()->songsText->get_text();
    const double mapX = menu()->map->x;
    press(c.key);
    EXPECT_EQ(StoryMenuState::curWeek, c.startWeek) << c.name;
    EXPECT_EQ(playing("locked"), 1) << c.name;
    EXPECT_EQ(playing("scrollMenu") + playing("diffcheck"), 0) << c.name;
    EXPECT_TRUE(shaking()) << c.name;
    EXPECT_NEAR(FlxG::camera->_fxShakeIntensity, 0.003, 1e-12) << c.name;
    EXPECT_EQ(menu()->songsText->get_text(), songs) << c.name;
    EXPECT_FALSE(menu()->tweenMap) << c.name;
    EXPECT_DOUBLE_EQ(menu()->map->x, mapX) << c.name;
    // The loop opens a second game within the same test, so the first is taken down by hand: the
    // state is destroyed before the game that runs it is dropped.
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
  }
}

TEST_F(StoryMenuTest, EOrQTogglesTheDifficultyOnceAndLightsTheWeeksBeans) {
  open();
  EXPECT_EQ(menu()->diffText->get_text(), "Difficulty: NORMAL");
  // Alpha's beans are [2, 4]: normal lights the first two of five and hard, below, the first four.
  EXPECT_EQ(beans(), (std::vector<int>{1, 1, 0, 0, 0}));
  press(kE);
  EXPECT_EQ(StoryMenuState::curDiff, 2);
  EXPECT_EQ(playing("diffcheck"), 1);
  EXPECT_EQ(menu()->diffText->get_text(), "Difficulty: HARD");
  EXPECT_EQ(beans(), (std::vector<int>{1, 1, 1, 1, 0}));
  // Two toggles in one frame would cancel out and leave hard; ending at normal shows that the pair
  // counts as one.
  pressTogether(kE, kQ);
  EXPECT_EQ(StoryMenuState::curDiff, 1);
  press(kQ);
  EXPECT_EQ(StoryMenuState::curDiff, 2);
  // week2 counts beans for normal only: none at hard.
  press(kRight);
  // The week's list is [3], with no entry for hard, and the missing entry must read as zero.
  EXPECT_EQ(beans(), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(StoryMenuTest, ConfirmLoadsTheFirstChartAndRequestsTheGameplayStateOnce) {
  StoryMenuState::curDiff = 2;
  // Starts from values other than zero, so that the checks below can tell a reset from a value
  // never touched.
  PlayState::campaignScore = 50;
  PlayState::campaignMisses = 3;
  open();
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  press(kEnter);
  EXPECT_EQ(playing("confirmMenu"), 1);
  EXPECT_EQ(playlist(), (std::vector<std::string>{"Big Hill", "Second", "Third"}));
  // The name comes from the chart file: "Big Hill" is turned into the folder name big-hill and
  // difficulty 2 adds "-hard".
  EXPECT_EQ(runtime::Reflect::field(PlayState::SONG, "song").toString(), "big-hill-hard");
  EXPECT_TRUE(PlayState::isStoryMode);
  EXPECT_EQ(PlayState::storyDifficulty, 2);
  EXPECT_EQ(PlayState::storyWeek, 0);
  EXPECT_EQ(PlayState::campaignScore, 0);
  EXPECT_EQ(PlayState::campaignMisses, 0);
  EXPECT_TRUE(menu()->selectedWeek);
  EXPECT_TRUE(dynamic_cast<PlayState*>(requested()));
  EXPECT_EQ(tempra::Paths::currentLevel.value_or(""), "shared");
  // Later keys do nothing.
  keyDown(kRight);
  keyDown(kE);
  // Updates the menu directly, because a whole game frame would carry out the pending switch and
  // replace the menu.
  menu()->update(0.02);
  EXPECT_EQ(StoryMenuState::curWeek, 0);
  EXPECT_EQ(StoryMenuState::curDiff, 2);
}

TEST_F(StoryMenuTest, AChartThatDoesNotLoadIsRefusedAndTheMenuStaysUsable) {
  // Only the normal chart is removed, the one the menu asks for at its starting difficulty.
  fs::remove(fs::path(root) / "content/songs/big-hill/big-hill.json");
  open();
  press(kEnter);
  EXPECT_EQ(playing("locked"), 1);
  EXPECT_FALSE(menu()->selectedWeek);
  EXPECT_FALSE(requested());
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("songs/big-hill/big-hill.json"), std::string::npos) << errors.back();
  // Lets the release of Enter through before the next key is pressed.
  frame();
  press(kRight);
  EXPECT_EQ(StoryMenuState::curWeek, 1);
}

TEST_F(StoryMenuTest, BackRequestsTheTitleScreen) {
  open();
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  press(kEscape);
  // The switch may be done or still pending after the frame, so either counts.
  EXPECT_TRUE(dynamic_cast<tempra::states::TitleState*>(state()) || game->_nextState);
  EXPECT_EQ(playing("cancelMenu"), 1);
}

TEST_F(StoryMenuTest, TheScoreCountsTowardsTheStoredWeekScoreAndTheRankIsItsPercent) {
  // Stored for difficulty 1, the one the menu opens with; scores are kept separately for each
  // difficulty.
  Highscore::saveWeekScore("alpha", 12345, 1);
  Highscore::saveWeekRating("alpha", 85, 1);
  StoryMenuState::weekCompleted->set(Dynamic("alpha"), Dynamic(true));
  open();
  EXPECT_EQ(menu()->intendedScore, 12345);
  EXPECT_EQ(menu()->weekRank->rank, "B");
  EXPECT_TRUE(menu()->weekRank->visible);
  // A completed week shows its checkmark fully. For a week that is not completed, as after the key
  // press below, alpha is 0.01 and not 0.
  EXPECT_DOUBLE_EQ(menu()->checkmark->alpha, 1);
  // 20 ms frames move 0.6 of the distance.
  const int shown = menu()->lerpScore;
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 12345);
  // After 20 more such steps the distance left is 0.4 to the power of 20 of what it was, far less
  // than one point, so the text shows the full score.
  frames(20);
  EXPECT_EQ(menu()->scoreText->get_text(), "Score: 12,345");
  press(kRight);
  EXPECT_DOUBLE_EQ(menu()->checkmark->alpha, 0.01);
}

TEST_F(StoryMenuTest, ROpensTheResetOverlayForTheWeekAndEveryValueRefreshesAfterIt) {
  Highscore::saveWeekScore("alpha", 5000, 2);
  Highscore::saveWeekRating("alpha", 80, 2);
  StoryMenuState::curDiff = 2;
  open();
  frames(20);
  press(kR);
  auto* overlay = dynamic_cast<ResetScoreSubStateZindle*>(menu()->subState.get());
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->song, "");
  EXPECT_EQ(overlay->difficulty, 2);
  EXPECT_EQ(overlay->week, 0);
  // While this is off the menu does not update under the overlay, so the Right and Enter sent next
  // reach the overlay alone.
  EXPECT_FALSE(menu()->persistentUpdate);
  frame();
  // Right moves the overlay's choice to the one that clears the score, and the frames in between
  // let each key be released first.
  press(kRight);
  frame();
  press(kEnter);
  frames(2);
  EXPECT_FALSE(menu()->subState);
  EXPECT_EQ(Highscore::getWeekScore("alpha", 2), 0);
  EXPECT_EQ(menu()->intendedScore, 0);
  EXPECT_FALSE(menu()->weekRank->visible);
  frames(20);
  EXPECT_EQ(menu()->scoreText->get_text(), "Score: 0");
}

TEST_F(StoryMenuTest, AnEmptyWeekListShowsAnEmptyWeekAndRefusesEveryChoice) {
  // Both the list and the week files are taken away, so no week can be found through either.
  write("assets/shared/weeks/weekList.txt", "");
  for (const char* name : {"alpha", "hidden", "week2"}) fs::remove(fs::path(root) / "assets/shared/weeks" / (std::string(name) + ".json"));
  open();
  EXPECT_EQ(menu()->loadedWeeks.size(), 0u);
  EXPECT_EQ(menu()->songsText->get_text(), "");
  // Each key must be refused on its own, with exactly one "locked" sound, so sounds are stopped
  // before every press.
  for (int key : {kEnter, kR, kRight}) {
    stopSounds();
    press(key);
    frame();
    EXPECT_EQ(playing("locked"), 1) << key;
  }
  EXPECT_FALSE(menu()->subState);
  EXPECT_FALSE(requested());
}

TEST(StoryMenuWeeks, AWeekIsLockedUntilTheWeekBeforeItIsCompleted) {
  // This is a reference to the shared static map, not a copy: make() adds to it directly, and the
  // clear() at the end empties the static itself. The completed map is instead swapped for a new
  // one and put back.
  auto weeks = tempra::data::WeekData::weeksLoaded;
  auto completed = StoryMenuState::weekCompleted;
  StoryMenuState::weekCompleted = runtime::make<runtime::StringMap>();
  auto make = [&](const char* name, bool unlocked, const char* before) {
    auto w = runtime::make<tempra::data::WeekData>(Dynamic(runtime::makeAnon()), std::string(name));
    w->startUnlocked = unlocked;
    w->weekBefore = before;
    weeks->set(Dynamic(name), Dynamic(w));
  };
  make("open", false, "");
  // Being unlocked from the start wins over the week before it: "x" is never completed at this
  // point, yet "first" is open while "gated" is not.
  make("first", true, "x");
  make("gated", false, "x");
  EXPECT_FALSE(StoryMenuState::weekIsLocked("open"));
  EXPECT_FALSE(StoryMenuState::weekIsLocked("first"));
  EXPECT_TRUE(StoryMenuState::weekIsLocked("gated"));
  // An entry that holds false must lock the week just as a missing entry does; being in the map is
  // not enough.
  StoryMenuState::weekCompleted->set(Dynamic("x"), Dynamic(false));
  EXPECT_TRUE(StoryMenuState::weekIsLocked("gated"));
  StoryMenuState::weekCompleted->set(Dynamic("x"), Dynamic(true));
  EXPECT_FALSE(StoryMenuState::weekIsLocked("gated"));
  weeks->clear();
  StoryMenuState::weekCompleted = completed;
}

}  // namespace
