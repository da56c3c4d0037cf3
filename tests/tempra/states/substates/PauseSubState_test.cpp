/*
 * Drives the pause menu over a bare running song and reads the results from the menu, the song and
 * their statics. The entries and information lines are built in the frame that opens the menu, so
 * the modes, difficulties and credits they depend on have to be set before that. After opening,
 * simulated keys or direct calls move the selection, and a recording script can count the menu's
 * callbacks or stop them. One pointer, menuItems, switches between the main list and the
 * difficulty list, and the rows follow whichever list it holds.
 */
#include "tempra/states/substates/PauseSubState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SongOverlayFixture.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/FlxStringUtil.h"
#include "runtime/Json.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/support/RecordingScript.h"

namespace {

using flixel::FlxG;
using game_test::RecordingScript;
using overlay_test::kDown;
using overlay_test::kEnter;
using overlay_test::kLeft;
using overlay_test::kRight;
using overlay_test::kUp;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::Conductor;
using tempra::objects::Alphabet;
using tempra::states::PlayState;
using tempra::states::substates::PauseSubState;
using tempra::utils::DifficultyUtil;

// Flattens a dynamic array into plain strings, so that whole lists can be compared in order with a
// single expectation.
std::vector<std::string> texts(const runtime::Array& list) {
  std::vector<std::string> out;
  for (const Dynamic& item : list.items) out.push_back(item.toString());
  return out;
}

class PauseSubStateTest : public overlay_test::SongOverlayTest {
 protected:
  // The order matters: the base set-up gives the content root into which the music is written, and
  // the song starts last, with its chart data and difficulties already in place.
  void SetUp() override {
    SongOverlayTest::SetUp();
    writeOgg("assets/shared/music/tea-time.ogg");
    // With no song name set, the menu falls back on the preferred pause music, which is the
    // tea-time file written just above.
    PauseSubState::songName = std::nullopt;
    DifficultyUtil::reset();
    PlayState::SONG = runtime::json::parse(R"({"song": "Tea Party", "bpm": 100})");
    startSong();
  }
  PauseSubState* menu() { return dynamic_cast<PauseSubState*>(song()->subState.get()); }
  // The script has to be attached before open(), because open() runs the frame that creates the
  // menu; attached later, it would miss the calls made during creation. The pointer returned does
  // not own the menu, so it must not be used once the menu has closed and been let go.
  PauseSubState* openMenu(Ref<RecordingScript> script = nullptr) {
    auto made = runtime::make<PauseSubState>();
    if (script) made->script = script;
    return open(made);
  }
  // An index past the end throws from at(), while a member of another type gives null. It needs an
  // open menu with a row group, so it cannot be used with a custom menu.
  Alphabet* row(size_t i) { return dynamic_cast<Alphabet*>(menu()->grpMenuShit->members.at(i).get()); }
  // Runs one frame with the keys down and one with them up, so the next call counts as a new press
  // and not as a hold. All the keys given go down in the same frame.
  void press(std::initializer_list<int> keys) {
    for (int key : keys) keyDown(key);
    frame();
    for (int key : keys) keyUp(key);
    frame();
  }
  // Moves the selection to the row of that entry.
  void select(const std::string& entry) {
    const auto items = texts(*menu()->menuItems);
    const auto at = std::find(items.begin(), items.end(), entry);
    ASSERT_NE(at, items.end()) << entry;
    // The move is relative, so the index is put to 0 first and the entry's position becomes the
    // distance. "Skip Time" is entry 3 of the charting list: 0 + 3 lands on it whatever was
    // selected before.
    menu()->curSelected = 0;
    menu()->changeSelection(int32_t(at - items.begin()));
  }
};

// Charting mode adds its tools, but "Skip Time" also needs a song that has already started.
// "Change Difficulty" appears only when there is more than one difficulty to choose from.
TEST_F(PauseSubStateTest, TheMainListDependsOnChartingModeTheSongsStartAndTheDifficulties) {
  struct Case {
    const char* name;
    bool charting, starting;
    std::vector<std::string> difficulties;
    std::vector<std::string> items;
  };
  const std::vector<std::string> three = {"Easy", "Normal", "Hard"};
  const Case cases[] = {
      {"plain",
       false,
       false,
       three,
       {"Resume", "Restart Song", "Change Difficulty", "Options", "Exit to menu"}},
      {"one difficulty", false, false, {"Normal"}, {"Resume", "Restart Song", "Options", "Exit to menu"}},
      {"charting",
       true,
       false,
       three,
       {"Resume", "Restart Song", "Leave Charting Mode", "Skip Time", "Toggle Botplay",
        "Toggle Practice Mode", "End Song", "Change Difficulty", "Options", "Exit to menu"}},
      {"charting while starting",
       true,
       true,
       three,
       {"Resume", "Restart Song", "Leave Charting Mode", "Toggle Botplay", "Toggle Practice Mode", "End Song",
        "Change Difficulty", "Options", "Exit to menu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayState::chartingMode = c.charting;
    song()->startingSong = c.starting;
    DifficultyUtil::difficulties = c.difficulties;
    PauseSubState* shown = openMenu();
    EXPECT_EQ(texts(*shown->menuItemsOG), c.items);
    // Compares the pointers, not the contents: on opening, the list shown is the main list itself.
    EXPECT_EQ(shown->menuItems.get(), shown->menuItemsOG.get());
    std::vector<std::string> choices = c.difficulties;
    choices.push_back("BACK");
    EXPECT_EQ(texts(*shown->difficultyChoices), choices);
    ASSERT_EQ(shown->grpMenuShit->members.size(), c.items.size());
    for (size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(row(i)->text, c.items[i]);
      EXPECT_TRUE(row(i)->isBold);
      // The first row is selected on opening and fully opaque; the others are dimmed to 0.6.
      EXPECT_EQ(row(i)->alpha, i == 0 ? 1 : 0.6);
    }
    EXPECT_EQ(shown->skipTimeText != nullptr, c.charting && !c.starting);
    // Closes the menu and runs a frame so that the next case opens its own menu on a song without
    // an overlay.
    shown->close();
    frame();
  }
}

TEST_F(PauseSubStateTest, RowsStartInTheirSlotsAndMovesWrapWithTheScrollSound) {
  PauseSubState* shown = openMenu();
  // Opening has already run a frame in which the rows may ease towards their targets, so they are
  // rebuilt here to read their starting places: row 0 at y 30, row 4 at 70 * 4 + 30 = 310.
  shown->regenMenu();
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(row(i)->targetY, double(i));
    EXPECT_EQ(row(i)->x, 0);
    EXPECT_EQ(row(i)->y, 70.0 * double(i) + 30) << "before the rows ease";
  }
  // Up from entry 0 wraps to the last of five, entry 4. Each targetY is the row's distance from
  // the selection, so row 0 then has 0 - 4 = -4.
  press({kUp});
  EXPECT_EQ(shown->curSelected, 4);
  EXPECT_EQ(row(4)->alpha, 1);
  EXPECT_EQ(row(0)->alpha, 0.6);
  EXPECT_EQ(row(0)->targetY, -4);
  press({kDown});
  EXPECT_EQ(shown->curSelected, 0);
}

// The two keys are handled one after the other and do not cancel out beforehand: the index goes
// one way and back to 2, with a sound and a script call for each move.
TEST_F(PauseSubStateTest, UpAndDownInOneFrameKeepTheIndexButPlayAndAskTwice) {
  auto script = runtime::make<RecordingScript>();
  PauseSubState* shown = openMenu(script);
  shown->changeSelection(2);
  // The move to entry 2 was itself reported to the script, so the log is emptied to count only
  // what the two keys cause.
  script->log.clear();
  // Earlier scroll sounds may still be playing, so the test compares the count with this one and
  // not with zero.
  const int before = playing(sound("scrollMenu"));
  keyDown(kUp);
  keyDown(kDown);
  frame();
  EXPECT_EQ(shown->curSelected, 2);
  EXPECT_EQ(playing(sound("scrollMenu")), before + 2);
  auto calls = script->calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "onChangeSelection"), 2);
}

TEST_F(PauseSubStateTest, AStoppedSelectionStillMovesButFreezesTheRows) {
  auto script = runtime::make<RecordingScript>();
  PauseSubState* shown = openMenu(script);
  // Set after opening, so that the menu's own first selection goes through and leaves row 0
  // highlighted.
  script->results["onChangeSelection"] = tempra::data::scripts::Globals::Function_Stop;
  shown->changeSelection(1);
  // The index changes before the script is asked; a stop only skips the update of the rows. That
  // is why entry 1 is selected while row 0 still looks selected.
  EXPECT_EQ(shown->curSelected, 1);
  EXPECT_EQ(row(0)->alpha, 1);
  EXPECT_EQ(row(1)->alpha, 0.6);
}

TEST_F(PauseSubStateTest, InformationLinesStackFromTheTopAndDropInOneAfterAnother) {
  // Only the first and the fourth credit are given. The two empty ones must leave neither a line
  // nor a gap between "Composers" and "Coders".
  PlayState::meta = runtime::make<tempra::data::Metadata>(std::string("Ann"), std::nullopt, std::nullopt,
                                                          std::string("Bo"));
  PlayState::deathCounter = 7;
  PlayState::chartingMode = false;
  // Set before opening, because the practice line's visibility is checked as the menu first shows
  // it.
  song()->practiceMode = true;
  PauseSubState* shown = openMenu();
  std::vector<flixel::text::FlxText*> lines;
  // Picks the text lines out of the members by type; they come in the order they were added, which
  // is also their order on the screen.
  for (const auto& member : shown->members)
    if (auto* line = dynamic_cast<flixel::text::FlxText*>(member.get())) lines.push_back(line);
  std::vector<std::string> words;
  for (auto* line : lines) words.push_back(line->text);
  EXPECT_EQ(words, (std::vector<std::string>{"Tea Party", "NORMAL", "Composers: Ann", "Coders: Bo",
                                             "Blueballed: 7", "PRACTICE MODE", "CHARTING MODE"}));
  EXPECT_TRUE(lines[5]->visible);
  EXPECT_FALSE(lines[6]->visible);
  EXPECT_EQ(shown->practiceText.get(), lines[5]);
  EXPECT_EQ(lines[0]->get_alignment(), "right");
  // Sixty frames of 0.02 s make 1.2 s, enough for every line to finish dropping and fading in.
  frames(60);
  // The first line rests at y 15 and each next one starts where the one above ends, so the
  // expected place grows by the line's real height.
  double p = 15;
  for (auto* line : lines) {
    EXPECT_NEAR(line->y, p, 1e-6) << line->text;
    EXPECT_NEAR(line->alpha, 1, 1e-6);
    p += line->height;
  }
}

TEST_F(PauseSubStateTest, SkipTimeMovesByPressesAndHoldsAndWrapsOnTheMusic) {
  PlayState::chartingMode = true;
  FlxG::sound->playMusic(Dynamic(music("menuTheme")));
  const double length = FlxG::sound->music->get_length();
  // The steps below stay between 4000 and 6000 ms; a track longer than 10 s keeps them from
  // wrapping by accident.
  ASSERT_GT(length, 10000);
  // The music stands where the song is, so no step resyncs the song to it however slow the
  // frames come.
  FlxG::sound->music->set_time(5000);
  FlxG::sound->music->pause();
  // The menu takes its skip target from the song position when it opens, so this has to come
  // first.
  Conductor::songPosition = 5000;
  PauseSubState* shown = openMenu();
  select("Skip Time");
  EXPECT_EQ(shown->curTime, 5000);
  press({kRight});
  EXPECT_EQ(shown->curTime, 6000);
  press({kLeft});
  press({kLeft});
  EXPECT_EQ(shown->curTime, 4000);
  // The text is in whole seconds, 4000 ms reading as "0:04", and the total is rounded down the
  // same way.
  EXPECT_EQ(shown->skipTimeText->text,
            "0:04 / " + flixel::util::FlxStringUtil::formatTime(std::floor(length / 1000)));
  EXPECT_TRUE(shown->skipTimeText->visible);
  EXPECT_EQ(shown->skipTimeText->x, shown->skipTimeTracker->x + shown->skipTimeTracker->width + 60);
  // Held: 1000 ms at the press, then 45 s of song a second past half a second.
  keyDown(kLeft);
  // Twenty-six frames of 0.02 s are 0.52 s, just past the half second after which a hold starts to
  // scroll, so the next frame is sure to be a scrolling one.
  frames(26);
  const double held = shown->curTime;
  frame();
  // One held frame moves 45000 * 0.02 = 900 ms. A target that falls below zero wraps by the
  // track's length: from 500 it would become -400 + length.
  EXPECT_NEAR(shown->curTime, held - 45000 * 0.02 + (held - 45000 * 0.02 < 0 ? length : 0), 1e-6);
  keyUp(kLeft);
  frame();
  EXPECT_GE(shown->curTime, 0);
  EXPECT_LT(shown->curTime, length);
}

// The target is compared with the song's position of 5000: an earlier one restarts the song from
// there, an equal one just closes the menu, and a later one seeks and closes.
TEST_F(PauseSubStateTest, ConfirmingSkipTimeRestartsClosesOrSeeksByTheTarget) {
  struct Case {
    const char* name;
    double target;
    bool restarted, closed;
  };
  const Case cases[] = {
      {"before", 1000, true, false}, {"at", 5000, false, true}, {"after", 9000, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new song, since the restart case replaces the one it ran on.
    startSong();
    PlayState::chartingMode = true;
    PlayState::startOnTime = 0;
    FlxG::sound->playMusic(Dynamic(music("menuTheme")));
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
    Conductor::songPosition = 5000;
    PauseSubState* shown = openMenu();
    select("Skip Time");
    // Opening the menu ran a frame, so the position is set again to make the "at" case an exact
    // tie.
    Conductor::songPosition = 5000;
    shown->curTime = c.target;
    // Held: a restart lets the first song go.
    runtime::Ref<PlayState> first(song());
    press({kEnter});
    EXPECT_EQ(PlayState::startOnTime, c.restarted ? c.target : 0);
    EXPECT_EQ(first->paused, c.restarted);
    // The closed field counts only here; after a restart the whole state is being replaced.
    if (!c.restarted) {
      EXPECT_EQ(first->subState == nullptr, c.closed);
    }
    if (c.name == std::string("after")) {
      EXPECT_EQ(Conductor::songPosition, 9000) << "seeked";
    }
    if (c.restarted) {
      frames(30);
      // The held reference keeps the first song's address from being reused, so a different
      // pointer really means a new state.
      EXPECT_NE(song(), first.get());
    }
  }
}

TEST_F(PauseSubStateTest, TheDifficultyListComesAndGoesAndAChoiceReloadsTheChart) {
  // The reload finds this file by the song's title in lower case with a hyphen, and by the
  // difficulty as a suffix.
  write("assets/songs/tea-party/tea-party-hard.json", R"({"song": {"song": "Tea Party", "bpm": 150}})");
  PlayState::chartingMode = true;
  PauseSubState* shown = openMenu();
  select("Change Difficulty");
  press({kEnter});
  EXPECT_EQ(shown->menuItems.get(), shown->difficultyChoices.get());
  // Switching lists puts the selection back on the first entry, in both directions.
  EXPECT_EQ(shown->curSelected, 0);
  select("BACK");
  press({kEnter});
  EXPECT_EQ(shown->menuItems.get(), shown->menuItemsOG.get());
  EXPECT_EQ(shown->curSelected, 0);
  select("Change Difficulty");
  press({kEnter});
  PlayState* first = song();
  select("Hard");
  press({kEnter});
  // "Hard" is entry 2 of the difficulty list, and that index is what the song stores.
  EXPECT_EQ(PlayState::storyDifficulty, 2);
  EXPECT_TRUE(PlayState::changedDifficulty);
  EXPECT_FALSE(PlayState::chartingMode);
  // The chart from the set-up has bpm 100, so 150 shows that the new file was read in its place.
  EXPECT_EQ(PlayState::SONG.asAnon()->get(runtime::Symbol("bpm")).asFloat(), 150);
  frames(30);
  EXPECT_NE(song(), first);
}

TEST_F(PauseSubStateTest, TogglesFlipTheSongsModesAndShowThem) {
  PlayState::chartingMode = true;
  // The bare song skips the set-up that would make this text, and the toggle changes its
  // visibility, so the test supplies one.
  song()->botplayTxt = runtime::make<flixel::text::FlxText>();
  song()->botplaySine = 3;
  PauseSubState* shown = openMenu();
  select("Toggle Practice Mode");
  press({kEnter});
  EXPECT_TRUE(song()->practiceMode);
  EXPECT_TRUE(shown->practiceText->visible);
  EXPECT_TRUE(PlayState::changedDifficulty);
  select("Toggle Botplay");
  press({kEnter});
  EXPECT_TRUE(song()->cpuControlled);
  EXPECT_TRUE(song()->botplayTxt->visible);
  EXPECT_EQ(song()->botplaySine, 0);
  // Toggling leaves the menu open with the same row selected, so a second Enter switches botplay
  // off again.
  press({kEnter});
  EXPECT_FALSE(song()->cpuControlled);
  EXPECT_FALSE(song()->botplayTxt->visible);
}

TEST_F(PauseSubStateTest, AStoppedRestartDoesNothingAndACustomMenuGetsAnEmptyScreen) {
  auto stopper = runtime::make<RecordingScript>();
  // A stopped restart must leave the song unpaused and the menu open, as if the key had not been
  // pressed.
  stopper->results["onRestart"] = tempra::data::scripts::Globals::Function_Stop;
  PauseSubState* shown = openMenu(stopper);
  select("Restart Song");
  press({kEnter});
  EXPECT_FALSE(song()->paused);
  EXPECT_EQ(song()->subState.get(), shown);
  shown->close();
  frame();

  auto custom = runtime::make<RecordingScript>();
  // With a custom menu the script draws everything: no members and no row group are made. The keys
  // pressed below check that the update copes without them.
  custom->customMenu = true;
  shown = openMenu(custom);
  EXPECT_TRUE(shown->members.empty());
  EXPECT_EQ(shown->grpMenuShit, nullptr);
  press({kDown, kEnter});
  EXPECT_EQ(song()->subState.get(), shown);
}

TEST_F(PauseSubStateTest, TheMusicIsTheSongNameElseThePreferenceAndAFailedLoadLeavesTheMenuWorking) {
  PauseSubState* shown = openMenu();
  // Checked first, because two missing sounds would compare as equal in the next line.
  ASSERT_TRUE(shown->pauseMusic->data());
  EXPECT_EQ(shown->pauseMusic->data(), music("tea-time")->data);
  shown->close();
  frame();
  PauseSubState::songName = std::string("pause_theme");
  shown = openMenu();
  EXPECT_EQ(shown->pauseMusic->data(), music("pause_theme")->data);
  shown->close();
  frame();
  // No such file exists. The menu must still open and answer keys, only without its music.
  PauseSubState::songName = std::string("nothing-here");
  shown = openMenu();
  ASSERT_NE(shown, nullptr);
  press({kDown});
  EXPECT_EQ(shown->curSelected, 1);
}

}  // namespace
