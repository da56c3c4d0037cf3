/*
 * Checks the song menu by opening it on prepared week files, pressing keys and reading its groups,
 * texts and sounds. The chosen week, song and difficulty are statics of FreeplayState, so a test
 * sets them before open() and they survive close(). Scores go in through Highscore before the menu
 * opens and come back as the target score and the rank icons. The later tests follow the menu into
 * what it opens: the song itself, the modifiers menu and the reset overlay, whose answer returns
 * to the menu's score and ranks.
 */
#include "tempra/states/FreeplayState.h"
#include "tempra/states/substates/GameplayChangersSubstate.h"

#include <gtest/gtest.h>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "runtime/Reflect.h"
#include "tempra/backend/TempraRuntimeShader.h"
#include "tempra/data/Highscore.h"
#include "tempra/objects/RankIcon.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/SongMenusFixture.h"
#include "tempra/states/substates/ResetScoreSubStateZindle.h"

namespace {

using namespace menus_test;
using flixel::FlxG;
using flixel::FlxSprite;
using flixel::text::FlxText;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::Highscore;
using tempra::states::FreeplayState;
using tempra::states::PlayState;
using tempra::states::substates::ResetScoreSubStateZindle;

// Opens and closes the menu on top of the shared song menu fixture, and gives typed access to the
// rows in its groups.
class FreeplayTest : public SongMenusTest {
 protected:
  // Skips the opening transition each time, since some tests open the menu more than once. Week
  // files and saved scores have to be in place by now.
  void open() {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::of<FreeplayState>());
    frame();
    ASSERT_NE(menu(), nullptr);
  }
  // Called between two openings in one test. The state is destroyed before the game is released;
  // without a game this does nothing.
  void close() {
    if (game && game->_state) game->_state->destroy();
    if (game) game->_state = nullptr;
    game = nullptr;
  }
  FreeplayState* menu() const { return dynamic_cast<FreeplayState*>(state()); }
  // The cast is unchecked, so the group must hold sprites; an index past the end throws.
  FlxSprite* member(flixel::group::FlxTypedGroup* group, size_t i) const {
    return static_cast<FlxSprite*>(group->members.at(i).get());
  }
  // For groups of texts only, such as the song names and composers, because each member is cast
  // without a check.
  std::vector<std::string> texts(flixel::group::FlxTypedGroup* group) const {
    std::vector<std::string> out;
    for (const auto& m : group->members) out.push_back(static_cast<FlxText*>(m.get())->get_text());
    return out;
  }
};

TEST_F(FreeplayTest, OpensOnTheFirstSongOfTheRememberedWeekAtTheRememberedDifficulty) {
  // Starts from true so that the check after opening shows the menu itself clears it. curSong
  // starts at 3 for the same reason and must come back as 0.
  PlayState::isStoryMode = true;
  FreeplayState::curWeek = 1;
  FreeplayState::curSong = 3;
  FreeplayState::curDiff = 2;
  open();
  EXPECT_FALSE(PlayState::isStoryMode);
  // Hidden only from story mode, so listed here.
  EXPECT_EQ(tempra::data::WeekData::weeksList, (std::vector<std::string>{"alpha", "hidden", "week2"}));
  // The heading counts from 1: curWeek 1 shows "Week 2", and 0 shows "Week 1" below.
  EXPECT_EQ(menu()->weekText->get_text(), "Week 2");
  EXPECT_EQ(FreeplayState::curSong, 0);
  EXPECT_EQ(texts(menu()->opsn.get()), (std::vector<std::string>{"Hidden Song"}));
  EXPECT_EQ(menu()->diffText->get_text(), "Difficulty: HARD");
  close();
  FreeplayState::curWeek = 0;
  open();
  EXPECT_EQ(menu()->weekText->get_text(), "Week 1");
  EXPECT_EQ(texts(menu()->opsn.get()), (std::vector<std::string>{"Big Hill", "Second", "Third"}));
  EXPECT_EQ(texts(menu()->opsc.get()), (std::vector<std::string>{"Composer A", "Composer B", "Composer C"}));
}

// An older week file lists each song as three elements; a null line is a
// script's or a hand edit's. Neither shows "null" under the song's name.
TEST_F(FreeplayTest, EntriesWithoutAComposerLineShowAnEmptyLine) {
  // Three ways to lack a composer: no fourth element, a null one, and an entry that ends after the
  // portrait name. Written before open() so that the menu reads this version.
  write(
      "assets/shared/weeks/alpha.json",
      week(
          R"([["Big Hill", "red", [10, 20, 30]], ["Second", "red", [10, 20, 30], null], ["Third", "green"]])",
          "week1", "Opening Night", "", true, false, "[2, 4]"));
  FreeplayState::curWeek = 0;
  open();
  EXPECT_EQ(texts(menu()->opsn.get()), (std::vector<std::string>{"Big Hill", "Second", "Third"}));
  EXPECT_EQ(texts(menu()->opsc.get()), (std::vector<std::string>{"", "", ""}));
}

TEST_F(FreeplayTest, RowsSettleAroundTheSelectedSong) {
  open();
  press(kDown);
  // Long enough for the rows to finish sliding, so exact places can be compared.
  seconds(0.4);
  struct Case {
    const char* name;
    flixel::group::FlxTypedGroup* group;
    double bx, by;
  };
  // bx is the x of the selected row and by the y of the place above it. For the buttons that puts
  // the rows at (85, 270), (35, 395) and (85, 520).
  for (const Case& c : {Case{"buttons", menu()->opts.get(), 35, 270}, Case{"names", menu()->opsn.get(), 50, 282},
                        Case{"composers", menu()->opsc.get(), 50, 345}}) {
    // Row 1 is selected: rows 0 and 2 are its neighbours.
    const double xs[] = {c.bx + 50, c.bx, c.bx + 50}, ys[] = {c.by, c.by + 125, c.by + 250},
                 alphas[] = {0.5, 1, 0.5};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(member(c.group, i)->x, xs[i], 1e-9) << c.name << " " << i;
      EXPECT_NEAR(member(c.group, i)->y, ys[i], 1e-9) << c.name << " " << i;
      EXPECT_NEAR(member(c.group, i)->alpha, alphas[i], 1e-9) << c.name << " " << i;
    }
  }
  press(kDown);
  seconds(0.4);
  // Row 0 is now two away from the selection and fully faded. Row 2 has taken the selected place,
  // 125 px below by in each group: 395, 407 and 470.
  EXPECT_DOUBLE_EQ(member(menu()->opts.get(), 0)->alpha, 0);
  EXPECT_DOUBLE_EQ(member(menu()->opts.get(), 2)->y, 395);
  EXPECT_DOUBLE_EQ(member(menu()->opsn.get(), 2)->y, 407);
  EXPECT_DOUBLE_EQ(member(menu()->opsc.get(), 2)->y, 470);
}

TEST_F(FreeplayTest, AWeekChangeStopsTheSlidesOfTheRowsItRemoves) {
  open();
  press(kDown);
  // The Refs keep the old rows alive after the week change, so the tween manager can still be
  // asked about them. No time passes after the key press, which leaves their slides unfinished
  // when the week changes.
  std::vector<Ref<runtime::Object>> old;
  for (auto* group : {menu()->opts.get(), menu()->opsn.get(), menu()->opsc.get()})
    for (const auto& m : group->members) old.emplace_back(m.get());
  press(kRight);
  ASSERT_EQ(menu()->weekText->get_text(), "Week 2");
  for (const auto& row : old)
    EXPECT_FALSE(flixel::tweens::FlxTween::globalManager->containsTweensOf(Dynamic(row)));
}

TEST_F(FreeplayTest, ColoursAreClampedAndAShortListGivesTheDefaultWhileTheBackdropKeepsItsColour) {
  open();
  // Red, green and blue are cut to 255 and given full alpha: the first song ends at 10, 20, 255
  // and the second at 10, 20, 30. The third has no usable list and gets the default.
  const uint32_t expected[] = {0xFF0A14FF, 0xFF0A141E, 0xFF9271FD};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(member(menu()->opts.get(), i)->color, expected[i]) << i;
  EXPECT_EQ(menu()->dark->color, 0xFF0A14FFu);
  press(kDown);
  EXPECT_EQ(menu()->dark->color, 0xFF0A141Eu);
  press(kDown);
  // The third song's button shows the default colour, but the backdrop stays on the second song's.
  EXPECT_EQ(menu()->dark->color, 0xFF0A141Eu);
}

TEST_F(FreeplayTest, ThePortraitAndTheBackdropSlideOnlyWhenTheyChange) {
  open();
  seconds(0.4);
  // At rest both touch the right edge of the 1280 px screen. A larger x therefore means that a
  // slide has just begun.
  const double portX = 1280 - menu()->port->width, darkX = 1280 - menu()->dark->width;
  EXPECT_DOUBLE_EQ(menu()->port->x, portX);
  // "Second": the same portrait, another colour.
  press(kDown);
  EXPECT_DOUBLE_EQ(menu()->port->x, portX);
  EXPECT_GT(menu()->dark->x, darkX);
  // Lets the backdrop settle first, or its slide would still be running when the next move is
  // checked.
  seconds(0.4);
  // "Third": another portrait, no usable colour.
  press(kDown);
  EXPECT_GT(menu()->port->x, portX);
  EXPECT_DOUBLE_EQ(menu()->dark->x, darkX);
  EXPECT_EQ(menu()->port->animation->get_curAnim()->name.value_or(""), "green");
}

TEST_F(FreeplayTest, ThePortraitDrawsThroughTheOutlineShader) {
  open();
  auto* shader = dynamic_cast<tempra::backend::TempraRuntimeShader*>(menu()->port->shader.get());
  // Content without the shader file skips the test; the next test covers the menu's behaviour in
  // that case.
  if (!fs::exists(fs::path(root) / "content/shaders/outline.frag")) GTEST_SKIP() << "no bundled shader";
  ASSERT_TRUE(shader);
  EXPECT_EQ(shader->getFloat("dist").asFloat(), 2.0);
  Ref<runtime::Array> colour = shader->getFloatArray("outlineColor");
  ASSERT_TRUE(colour);
  ASSERT_EQ(colour->items.size(), 3u);
  for (const Dynamic& c : colour->items) EXPECT_EQ(c.asFloat(), 255.0);
}

TEST_F(FreeplayTest, AMissingOutlineShaderWarnsAndThePortraitDrawsUnshaded) {
  // Removed before open(), because the menu looks for the shader while it is being created.
  fs::remove_all(fs::path(root) / "content/shaders");
  open();
  EXPECT_FALSE(menu()->port->shader);
  bool warned = false;
  for (const std::string& w : warnings) warned |= w.find("shaders/outline.frag") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(FreeplayTest, MovesPastEitherEndAreRefused) {
  // presses is how many times Down is pressed to reach the starting song, and key is the move that
  // should be refused. A refused song move plays the scroll sound as well as the locked one; a
  // refused week move plays the locked one alone.
  const struct {
    const char* name;
    int week;
    int presses;
    int key;
    bool scrolls;
  } cases[] = {
      {"up on the first song", 0, 0, kUp, true},
      {"down on the last song", 0, 2, kDown, true},
      {"left on the first week", 0, 0, kLeft, false},
      {"right on the last week", 2, 0, kRight, false},
  };
  for (const auto& c : cases) {
    FreeplayState::curWeek = c.week;
    open();
    for (int i = 0; i < c.presses; ++i) {
      press(kDown);
      frame();
    }
    const int32_t song = FreeplayState::curSong, week = FreeplayState::curWeek;
    const std::vector<std::string> names = texts(menu()->opsn.get());
    // Silences the moves that led here, so the counts below belong to the refused key.
    stopSounds();
    press(c.key);
    EXPECT_EQ(FreeplayState::curSong, song) << c.name;
    EXPECT_EQ(FreeplayState::curWeek, week) << c.name;
    EXPECT_EQ(texts(menu()->opsn.get()), names) << c.name;
    EXPECT_EQ(playing("locked"), 1) << c.name;
    EXPECT_EQ(playing("scrollMenu"), c.scrolls ? 1 : 0) << c.name;
    EXPECT_TRUE(shaking()) << c.name;
    close();
  }
}

TEST_F(FreeplayTest, ALockedWeekHidesItsSongsAndRefusesToStartThem) {
  // A locked week hides names and composers but not results, so this score must still show up as
  // the target and as rank A.
  Highscore::saveScore("Locked Song", 777, 1, 0.95);
  FreeplayState::curWeek = 2;
  open();
  EXPECT_TRUE(menu()->isWeekLocked);
  EXPECT_EQ(texts(menu()->opsn.get()), (std::vector<std::string>{"???"}));
  EXPECT_EQ(texts(menu()->opsc.get()), (std::vector<std::string>{"Complete Week2 to unlock this song!"}));
  auto* rank = static_cast<tempra::objects::RankIcon*>(menu()->rankgrp->members.at(0).get());
  EXPECT_TRUE(rank->visible);
  EXPECT_EQ(rank->rank, "A");
  EXPECT_EQ(menu()->intendedScore, 777);
  press(kEnter);
  EXPECT_EQ(playing("locked"), 1);
  EXPECT_FALSE(menu()->controlsLocked);
  EXPECT_FALSE(requested());
  // Completing the week before unlocks it.
  close();
  // Set between two openings, as the lock is checked again when the menu opens. curWeek is still 2
  // from above.
  tempra::states::StoryMenuState::weekCompleted->set(Dynamic("alpha"), Dynamic(true));
  open();
  EXPECT_FALSE(menu()->isWeekLocked);
  EXPECT_EQ(texts(menu()->opsn.get()), (std::vector<std::string>{"Locked Song"}));
}

TEST_F(FreeplayTest, ConfirmLoadsTheHardChartSilencesTheMusicAndLocksTheControls) {
  // Difficulty 2 selects the "-hard" chart, which is how the loaded song's name proves that the
  // right file was read.
  FreeplayState::curDiff = 2;
  PlayState::isStoryMode = true;
  open();
  // Any sound will do as music; it starts at 0.7 so that the drop to 0 can be seen.
  FlxG::sound->playMusic(Dynamic(tempra::Paths::sound("scrollMenu")), 0.7);
  // With no closing transition the switch to the song is requested straight away and can be
  // checked after the key press.
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  press(kDown);
  frame();
  press(kEnter);
  EXPECT_EQ(playing("confirmMenu"), 1);
  EXPECT_EQ(runtime::Reflect::field(PlayState::SONG, "song").toString(), "second-hard");
  EXPECT_FALSE(PlayState::isStoryMode);
  EXPECT_EQ(PlayState::storyDifficulty, 2);
  EXPECT_TRUE(menu()->controlsLocked);
  EXPECT_TRUE(dynamic_cast<PlayState*>(requested()));
  ASSERT_TRUE(FlxG::sound->music);
  EXPECT_EQ(FlxG::sound->music->get_volume(), 0);
  keyDown(kUp);
  // Updates the menu directly, since a whole frame could carry out the requested switch and take
  // the menu away. The selection must stay on song 1 although Up is down.
  menu()->update(0.02);
  EXPECT_EQ(FreeplayState::curSong, 1);
}

TEST_F(FreeplayTest, AChartThatDoesNotLoadIsRefusedAndTheControlsStayUnlocked) {
  // Takes away the chart of the song the menu opens on, so loading fails at confirm and not while
  // opening.
  fs::remove(fs::path(root) / "content/songs/big-hill/big-hill.json");
  open();
  press(kEnter);
  EXPECT_EQ(playing("locked"), 1);
  EXPECT_FALSE(menu()->controlsLocked);
  EXPECT_FALSE(requested());
  // Asserted because back() on an empty list is undefined.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("songs/big-hill/big-hill.json"), std::string::npos) << errors.back();
}

TEST_F(FreeplayTest, ResetAtHardThenYesClearsTheSongsScoreAndHidesItsRank) {
  // Saved at difficulty 2, the one the menu opens on, so the overlay has to pass that difficulty
  // on for the score to be cleared.
  Highscore::saveScore("Big Hill", 12345, 2, 0.9);
  FreeplayState::curDiff = 2;
  open();
  frames(30);
  EXPECT_EQ(menu()->scText->get_text(), "Score: 12,345");
  press(kR);
  auto* overlay = dynamic_cast<ResetScoreSubStateZindle*>(menu()->subState.get());
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->song, "Big Hill");
  EXPECT_EQ(overlay->difficulty, 2);
  EXPECT_EQ(overlay->week, -1);
  frame();
  // The overlay opens on No, so one step reaches Yes.
  press(kLeft);
  frame();
  press(kEnter);
  frames(2);
  EXPECT_FALSE(menu()->subState);
  // The menu stands still under the overlay and must be running again once it closes.
  EXPECT_TRUE(menu()->persistentUpdate);
  EXPECT_EQ(Highscore::getScore("Big Hill", 2), 0);
  EXPECT_EQ(menu()->intendedScore, 0);
  EXPECT_FALSE(menu()->rankgrp->members.at(0)->visible);
}

TEST_F(FreeplayTest, InputWorksUnderTheOpeningTransition) {
  // Leaves the opening transition on and starts the game directly, because open() would skip it.
  flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
  start(flixel::FlxGame::InitialState::of<FreeplayState>());
  frames(2);
  ASSERT_TRUE(menu());
  // Makes sure the transition is still covering the menu; without it the key press would prove
  // nothing.
  ASSERT_TRUE(menu()->subState);
  press(kDown);
  EXPECT_EQ(FreeplayState::curSong, 1);
}

TEST_F(FreeplayTest, ControlOpensTheModifiersMenuOverAStillMenu) {
  open();
  press(kControl);
  frame();
  EXPECT_TRUE(dynamic_cast<tempra::states::substates::GameplayChangersSubstate*>(menu()->subState.get()));
  // With this off the menu does not update under the open substate.
  EXPECT_FALSE(menu()->persistentUpdate);
  EXPECT_EQ(playing("locked"), 0);
}

TEST_F(FreeplayTest, EToggleChangesTheTargetScoreAndEveryRank) {
  // One song has a score at difficulty 1 alone and the other at 2 alone, so switching must hide
  // the first rank and show the second.
  Highscore::saveScore("Big Hill", 300, 1, 0.99);
  Highscore::saveScore("Second", 100, 2, 0.75);
  open();
  auto rank = [&](size_t i) { return static_cast<tempra::objects::RankIcon*>(menu()->rankgrp->members.at(i).get()); };
  EXPECT_EQ(menu()->intendedScore, 300);
  EXPECT_EQ(rank(0)->rank, "S");
  EXPECT_FALSE(rank(1)->visible);
  press(kE);
  EXPECT_EQ(FreeplayState::curDiff, 2);
  EXPECT_EQ(menu()->diffText->get_text(), "Difficulty: HARD");
  EXPECT_EQ(menu()->intendedScore, 0);
  EXPECT_FALSE(rank(0)->visible);
  EXPECT_TRUE(rank(1)->visible);
  EXPECT_EQ(rank(1)->rank, "C");
  // Both keys in one frame count as a single switch, from 2 to 1. Two switches would end at 2
  // again.
  pressTogether(kE, kQ);
  EXPECT_EQ(FreeplayState::curDiff, 1);
}

TEST_F(FreeplayTest, TheResetOverlayOpensOnNoAndOnlyYesThenConfirmResets) {
  Highscore::saveScore("Big Hill", 500, 1, 0.5);
  struct Case {
    const char* name;
    std::vector<int> keys;
    int32_t score;
  };
  // Left and Right both swap the choice, so one press gives Yes and two give No again. The score
  // is saved once for all cases, so the case that clears it has to come last.
  const Case cases[] = {
      {"confirm at once", {kEnter}, 500},
      {"right twice, then confirm", {kRight, kRight, kEnter}, 500},
      {"yes, then back", {kRight, kEscape}, 500},
      {"yes, then confirm", {kLeft, kEnter}, 0},
  };
  for (const Case& c : cases) {
    open();
    press(kR);
    auto* overlay = dynamic_cast<ResetScoreSubStateZindle*>(menu()->subState.get());
    ASSERT_TRUE(overlay) << c.name;
    frame();
    for (int key : c.keys) {
      // Stops earlier sounds before each key, so every count belongs to the latest one. The last
      // key, confirm or back, plays the cancel sound whatever the answer.
      stopSounds();
      press(key);
      frame();
      if (key == kLeft || key == kRight) {
        EXPECT_EQ(playing("scrollMenu"), 1) << c.name;
      }
    }
    EXPECT_EQ(playing("cancelMenu"), 1) << c.name;
    EXPECT_FALSE(menu()->subState) << c.name;
    EXPECT_EQ(Highscore::getScore("Big Hill", 1), c.score) << c.name;
    close();
  }
}

TEST_F(FreeplayTest, TheResetOverlayLaysOutItsQuestionAndFadesItsVeilTo0_6) {
  open();
  press(kR);
  auto* overlay = dynamic_cast<ResetScoreSubStateZindle*>(menu()->subState.get());
  ASSERT_TRUE(overlay);
  // Found by its place in the overlay's member list, so this index depends on the order in which
  // the overlay adds its parts.
  auto* question = static_cast<FlxText*>(overlay->members.at(1).get());
  EXPECT_EQ(question->get_text(), "Do you want to reset your current score?");
  EXPECT_DOUBLE_EQ(question->y, (720 - question->height) / 2 - 75);
  EXPECT_DOUBLE_EQ(overlay->yesText->x, -200);
  EXPECT_DOUBLE_EQ(overlay->noText->x, 200);
  EXPECT_DOUBLE_EQ(overlay->yesText->y, (720 - overlay->yesText->height) / 2);
  // The choice not selected is dimmed to 0.6 and shrunk to 0.75, while the selected one is at full
  // alpha and size.
  EXPECT_DOUBLE_EQ(overlay->yesText->alpha, 0.6);
  EXPECT_DOUBLE_EQ(overlay->yesText->scale->x, 0.75);
  EXPECT_DOUBLE_EQ(overlay->noText->alpha, 1);
  EXPECT_DOUBLE_EQ(overlay->noText->scale->x, 1);
  const double early = overlay->bg->alpha;
  EXPECT_LT(early, 0.1);
  frames(10);
  // The veil gains 0.03 a frame, so ten frames add 0.3. Twenty more would add 0.6, but it stops at
  // 0.6 in total.
  EXPECT_NEAR(overlay->bg->alpha, early + 0.3, 1e-9);
  frames(20);
  EXPECT_DOUBLE_EQ(overlay->bg->alpha, 0.6);
  press(kRight);
  EXPECT_DOUBLE_EQ(overlay->yesText->alpha, 1);
  EXPECT_DOUBLE_EQ(overlay->noText->scale->x, 0.75);
}

}  // namespace
