/*
 * Drives the title screen and the screens around it through simulated 20 ms frames and key
 * presses, then reads positions, save data and the current state back. A test sets the save flag
 * and the title's static flags, starts a state, runs some frames and checks what became of it. The
 * statics choose the path: without "startedUp" the title hands over to the first start screen, and
 * with alreadyBeenInMenu and transitioning set it opens in its menu layout. They outlive a state,
 * so they have to be set before start() and put back afterwards. Tests that run several cases also
 * destroy the state and drop the game between them.
 */
#include "tempra/states/TitleState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/system/UrlOpener.h"
#include "runtime/Anon.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"
#include "support/GlTestContext.h"
#include "tempra/GameFixture.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/SaveSlot.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/states/AchievementsMenuState.h"
#include "tempra/states/FlashingState.h"
#include "tempra/states/OutdatedState.h"
#include "tempra/states/StoryMenuState.h"
#include "tempra/support/RecordingScript.h"
#include "tempra/support/ScreenGame.h"
#include "support/LinkTree.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::FlxSprite;
using flixel::addons::transition::FlxTransitionableState;
using runtime::Dynamic;
using tempra::data::ClientPrefs;
using tempra::states::FlashingState;
using tempra::states::TitleState;

constexpr int kEnter = 13, kEscape = 27, kUp = 38, kDown = 40, kLeft = 37, kRight = 39;

// The title screen over the generated content, with a bound main slot and
// the screen's statics put back after each test.
class TitleTest : public game_test::ScreenGameTest {
 protected:
  // The base SetUp comes first because the paths below build on root. AppData is taken out of the
  // environment so that folders on the machine running the tests cannot bring up the trophy.
  void SetUp() override {
    ScreenGameTest::SetUp();
    const fs::path built = fs::path(ZINDLE_BUILD_DIR) / "assets";
    fs::create_directories(root + "/assets");
    testsupport::linkTree(built / "shared", root + "/assets/shared");
    testsupport::linkTree(built / "fonts", root + "/assets/fonts");
    FlxG::save = runtime::make<flixel::util::FlxSave>();
    // The tests that reread the save bind this same name and path, so the strings must stay in
    // step.
    FlxG::save->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle"));
    const char* appData = std::getenv("AppData");
    if (appData) appData_ = appData;
    // Kept apart from the text because a variable set to "" and one not set at all both leave
    // appData_ empty, and TearDown restores them differently.
    hadAppData_ = appData != nullptr;
    unsetenv("AppData");
    // The search result is remembered in statics, so the flag and both answers are cleared
    // together to make the next title look again.
    TitleState::checkPreviousVers_checked = false;
    TitleState::PLAYED_V3 = TitleState::PLAYED_V4 = false;
  }
  void TearDown() override {
    // Both pointers are tested because some tests never get as far as creating music.
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    if (hadAppData_)
      setenv("AppData", appData_.c_str(), 1);
    else
      unsetenv("AppData");
    // One test installs a launcher that refers to a local vector. That vector is gone once the
    // test body returns, so the launcher must not stay behind.
    platform::system::UrlOpener::setLauncher(nullptr);
    ScreenGameTest::TearDown();
  }
  // Changes the save in memory, and must run before start(): a title that does not find this flag
  // goes to the first start screen instead.
  void startedUp() { FlxG::save->data->set("startedUp", Dynamic(true)); }
  // Null while another state is current, which is how the tests tell whether the title is showing.
  TitleState* title() const { return dynamic_cast<TitleState*>(state()); }
  // Seconds of 20 ms frames.
  void seconds(double s) { frames(int(s * 50 + 0.5)); }
  // Gives the position in the state's member list, where a later member is drawn over an earlier
  // one. The result is -1 for an object that has not been added, so tests for absence check for a
  // value below 0.
  int indexOf(const flixel::FlxBasic* object) const {
    const auto& m = state()->members;
    for (size_t i = 0; i < m.size(); ++i)
      if (m[i].get() == object) return int(i);
    return -1;
  }
  // The cast is unchecked and title() is dereferenced, so call this only while the title is the
  // current state and with an index that opts holds.
  FlxSprite* button(int i) const { return static_cast<FlxSprite*>(title()->opts->members[i].get()); }
  int litFrame(int i) const { return button(i)->animation->get_curAnim()->get_curFrame(); }

  // Fixture members are built before SetUp and destroyed after TearDown, so changes made to the
  // statics in either of those fall inside the snapshots.
  tempra_test::StaticsSnapshot statics_{"tempra.states.TitleState"};
  tempra_test::StaticsSnapshot flashing_{"tempra.states.FlashingState"};
  tempra_test::StaticsSnapshot outdated_{"tempra.states.OutdatedState"};
  std::string appData_;
  bool hadAppData_ = false;
};

// The save has no "startedUp" here. The three preferences are set to the opposite of what the rows
// will show, which proves that the screen begins from its own values and not from the current
// ones.
TEST_F(TitleTest, AFirstStartGoesToTheFirstStartScreenWhichSavesItsRowsAndComesBack) {
  ClientPrefs::flashing = false;
  ClientPrefs::lowQuality = true;
  ClientPrefs::disc_rpc = false;
  start(flixel::FlxGame::InitialState::of<TitleState>());
  frames(3);
  auto* first = dynamic_cast<FlashingState*>(state());
  ASSERT_TRUE(first);
  // Neither transition: no departure from the title, no arrival here.
  EXPECT_FALSE(first->subState);
  EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
  std::vector<std::string> rows;
  std::vector<uint32_t> colours;
  // Rebuilds both lists from the live rows, since a key press changes text and colour. The mask
  // drops the alpha byte and leaves plain RGB for comparison.
  auto read = [&] {
    rows.clear();
    colours.clear();
    for (const auto& m : first->menuItems->members) {
      auto* row = static_cast<flixel::text::FlxText*>(m.get());
      rows.push_back(row->get_text());
      colours.push_back(row->color & 0xFFFFFF);
    }
  };
  read();
  EXPECT_EQ(rows, (std::vector<std::string>{"Flashing Lights: ON", "Low Quality: OFF", "Rich Presence: ON",
                                            "Start Game"}));
  EXPECT_EQ(colours, (std::vector<uint32_t>{0x62E0CF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
  // Confirming a row flips it; up from the top wraps to "Start Game".
  tap(kDown);
  tap(kEnter);
  // The selection went from 0 to 1 with Down. These two presses take it to 0 and then round to 3.
  tap(kUp);
  tap(kUp);
  read();
  EXPECT_EQ(rows[1], "Low Quality: ON");
  EXPECT_EQ(colours, (std::vector<uint32_t>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x62E0CF}));
  EXPECT_EQ(first->descText->get_text(), "Saves settings and starts the game");
  tap(kEnter);
  // Leaving copies the rows into the preferences: flashing and disc_rpc turn from false to true,
  // and lowQuality is true because its row was flipped.
  EXPECT_TRUE(ClientPrefs::flashing);
  EXPECT_TRUE(ClientPrefs::lowQuality);
  EXPECT_TRUE(ClientPrefs::disc_rpc);
  EXPECT_TRUE(ClientPrefs::startedUp);
  EXPECT_TRUE(FlxG::save->data->get("startedUp").isTrue());
  // Saved on disk, not only in memory.
  auto reread = runtime::make<flixel::util::FlxSave>();
  reread->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle"));
  EXPECT_TRUE(reread->data->get("startedUp").isTrue());
  seconds(3);
  EXPECT_TRUE(title());
}

TEST_F(TitleTest, AnUnreadableSaveIsSetAsideAndTheFirstStartScreenSaysSoAndCanBeLeft) {
  // Bound as start-up binds it, over a main save that is no save.
  using flixel::util::_FlxSave::FlxSharedObject;
  // getPath takes the folder part first and the name second, the reverse of bind.
  const std::string file = FlxSharedObject::getPath("KorvoTeam/Vs.-Zindle", "tempra");
  FlxG::save->destroy();
  // SetUp has already bound this slot. Emptying the shared entries makes the next bind read the
  // file instead of reusing the loaded object.
  FlxSharedObject::all->entries.clear();
  fs::create_directories(fs::path(file).parent_path());
  // The stream is a temporary, closed at the end of the statement, so the bytes are on disk before
  // the bind below reads them.
  std::ofstream(file, std::ios::binary) << "oy9:startedUpty8:flash";
  // Binding must succeed even though the file cannot be used, or the game could not go on to save
  // anything.
  ASSERT_TRUE(tempra::data::SaveSlot::bind(*FlxG::save, "tempra", "KorvoTeam/Vs.-Zindle"));
  start(flixel::FlxGame::InitialState::of<TitleState>());
  frames(3);
  auto* first = dynamic_cast<FlashingState*>(state());
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->noticeText);
  EXPECT_NE(first->noticeText->get_text().find("it was kept as \"" + file + ".unreadable\""), std::string::npos)
      << first->noticeText->get_text();
  // "Start Game" now leaves the screen for good.
  tap(kUp);
  tap(kEnter);
  seconds(3);
  EXPECT_TRUE(title());
  auto reread = runtime::make<flixel::util::FlxSave>();
  // Emptied again so that the reread comes from the file which "Start Game" wrote.
  FlxSharedObject::all->entries.clear();
  ASSERT_TRUE(reread->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle")));
  EXPECT_TRUE(reread->data->get("startedUp").isTrue());
  // The set-aside copy must hold the same bytes as the original, not a repaired or shortened form.
  std::ifstream kept(file + ".unreadable", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "oy9:startedUpty8:flash");
}

TEST_F(TitleTest, AFirstVisitBuildsTheTitleAndEnterOpensTheMenu) {
  startedUp();
  start(flixel::FlxGame::InitialState::of<TitleState>());
  frames(2);
  TitleState* t = title();
  ASSERT_TRUE(t);
  // Members in drawing order.
  const std::vector<const flixel::FlxBasic*> order = {t->starFG.get(), t->starBG.get(), t->bg.get(),
                                                      t->snowEmitter.get()};
  // Covers positions 0 to 3. Position 4 belongs to the black bars, which is why the logo is
  // expected at 5.
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(indexOf(order[i]), int(i));
  EXPECT_EQ(indexOf(t->lg.get()), 5);  // after the black bars
  EXPECT_EQ(indexOf(t->ct.get()), 6);
  EXPECT_EQ(indexOf(t->lt.get()), 7);
  EXPECT_EQ(indexOf(t->weekLabel.get()), 8);
  EXPECT_EQ(indexOf(t->opts.get()), 9);
  EXPECT_EQ(indexOf(t->ott.get()), 10);
  EXPECT_FALSE(t->trophy);
  EXPECT_DOUBLE_EQ(t->bg->x, -121);
  // Starts 700 below its resting place: 926.8 now, 226.8 once Enter has brought the menu in. In
  // the same way ct starts 100 low, at 768.3 against 668.3.
  EXPECT_DOUBLE_EQ(t->bg->y, 926.8);
  EXPECT_FALSE(t->bg->antialiasing);
  EXPECT_DOUBLE_EQ(t->ct->y, 768.3);
  EXPECT_NEAR(t->lt->y, 715 - t->lt->height, 1e-9);
  EXPECT_DOUBLE_EQ(t->lg->x, (1280 - t->lg->width) / 2);
  // The buttons wait 500 to the left of their table positions until Enter slides them in.
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(button(i)->x, t->buttons[i].x - 500) << i;
  EXPECT_TRUE(t->skippedIntro);
  EXPECT_TRUE(TitleState::alreadyBeenInMenu);
  ASSERT_TRUE(FlxG::sound->music);
  const double starX = t->starFG->x, farX = t->starBG->x;
  seconds(1);
  // 7.2 in one second is 0.144 a frame over 50 frames. The far layer moves at a third of that,
  // which gives the depth.
  EXPECT_NEAR(starX - t->starFG->x, 7.2, 0.2);
  EXPECT_NEAR(farX - t->starBG->x, 2.4, 0.1);
  EXPECT_NEAR(t->weekLabel->y, 0, 1e-6);
  // A range and not a value, because the music is still fading in after one second.
  EXPECT_GT(FlxG::sound->music->get_volume(), 0.05);
  EXPECT_LT(FlxG::sound->music->get_volume(), 0.5);
  EXPECT_FALSE(TitleState::transitioning);

  tap(kEnter);
  EXPECT_TRUE(TitleState::transitioning);
  // Two seconds let the movements finish, so the end positions can be compared almost exactly.
  seconds(2);
  EXPECT_NEAR(t->bg->y, 226.8, 1e-6);
  EXPECT_NEAR(t->lg->x, 27, 1e-6);
  EXPECT_NEAR(t->lg->y, 82, 1e-6);
  EXPECT_NEAR(t->ct->y, 668.3, 1e-6);
  EXPECT_DOUBLE_EQ(t->snowEmitter->alpha->start->min, 1);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(button(i)->x, t->buttons[i].x, 1e-6) << i;
  // The highlight holds: the two looks do not alternate by themselves.
  EXPECT_EQ(litFrame(0), 1);
  // Frame 1 is the highlighted look and frame 0 the plain one.
  EXPECT_EQ(litFrame(1), 0);
}

TEST_F(TitleTest, MusicThatCannotBeReadLeavesTheTitleSilentWithOneWarning) {
  startedUp();
  // Placed under content, this file is the one the title picks, although SetUp has linked the
  // built shared folder as well.
  write("content/music/menuTheme.ogg", "this is no Ogg");
  start(flixel::FlxGame::InitialState::of<TitleState>());
  seconds(1);
  ASSERT_TRUE(title()) << "the title stays";
  // Counts just the lines that name this file, so unrelated warnings do not disturb the result.
  const auto unreadable = std::count_if(warnings.begin(), warnings.end(), [](const std::string& line) {
    return line.find("content/music/menuTheme.ogg") != std::string::npos;
  });
  EXPECT_EQ(unreadable, 1) << "one warning";
  // The sound object exists even though nothing could be decoded, so other code may use
  // FlxG::sound->music without finding null.
  ASSERT_TRUE(FlxG::sound->music);
  EXPECT_FALSE(FlxG::sound->music->get_playing()) << "silent";
}

TEST_F(TitleTest, MenuMovesFollowTheButtonTableAndLockedItemsOnlyShake) {
  startedUp();
  // Both flags together stand for a return from another screen: the intro is over and the menu is
  // already open.
  TitleState::alreadyBeenInMenu = TitleState::transitioning = true;
  start(flixel::FlxGame::InitialState::of<TitleState>());
  frames(2);
  TitleState* t = title();
  ASSERT_TRUE(t);
  // A later visit: the menu layout at once.
  EXPECT_NEAR(t->lg->x, 27, 1e-6);
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(button(i)->x, t->buttons[i].x) << i;
  struct Move {
    int from, key, to;
  };
  // Items 0 to 2 behave like a column with 3 and 4 side by side beneath it. Down from 2 reaches 3,
  // Up from either 3 or 4 reaches 2, and Left and Right matter only between 3 and 4. Down from the
  // bottom wraps to 0, while Up from 0 wraps to 4.
  const Move moves[] = {
      {0, kDown, 1}, {1, kDown, 2}, {2, kDown, 3}, {3, kDown, 0}, {4, kDown, 0},  {0, kUp, 4},
      {1, kUp, 0},   {2, kUp, 1},   {3, kUp, 2},   {4, kUp, 2},   {3, kRight, 4}, {4, kLeft, 3},
      {4, kRight, 4}, {3, kLeft, 3}, {0, kRight, 0}, {1, kLeft, 1},
  };
  for (const Move& m : moves) {
    TitleState::curSel = m.from;
    tap(m.key);
    EXPECT_EQ(TitleState::curSel, m.to) << m.from << " key " << m.key;
    // Writing curSel directly does not redraw the buttons, so the lit frames are compared only
    // after a key has really moved the selection.
    if (m.to != m.from) {
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(litFrame(i), i == m.to ? 1 : 0) << m.from << " key " << m.key;
      }
    }
  }
  // Skins and Shop refuse, every time, and stay greyed.
  for (int sel : {3, 4, 4}) {
    TitleState::curSel = sel;
    tap(kEnter);
    EXPECT_TRUE(t->canSelect);
    EXPECT_EQ(TitleState::curSel, sel);
    EXPECT_EQ(button(sel)->color & 0xFFFFFF, 0x393939u);
    // Compares addresses: a locked button must share the colour swap's own shader object, not hold
    // an equal one.
    EXPECT_EQ(button(sel)->shader.get(), t->colorSwap->shader.get());
  }
  // A second of waiting shows that the refused presses left no delayed switch behind.
  seconds(1);
  EXPECT_TRUE(title());
  // Story Mode: input stops, the rest fades, the camera slides, and the
  // switch is asked for half a second later.
  TitleState::curSel = 0;
  tap(kEnter);
  EXPECT_FALSE(t->canSelect);
  seconds(0.6);
  // button() goes through title(), so the title must still be the current state 0.6 s after the
  // press. The chosen item stays opaque while another drops to a quarter.
  EXPECT_NEAR(button(1)->alpha, 0.25, 1e-6);
  EXPECT_NEAR(button(0)->alpha, 1, 1e-6);
  EXPECT_LT(FlxG::camera->scroll->y, -100);
  seconds(3);
  EXPECT_TRUE(dynamic_cast<tempra::states::StoryMenuState*>(state()));
}

TEST_F(TitleTest, MenuScriptHooksCanHoldTheTitleBack) {
  startedUp();
  // results maps a hook's name to what the script returns for it. skipped tells whether the intro
  // is expected to end, and opens whether Enter is then expected to bring in the menu.
  struct Case {
    const char* name;
    std::map<std::string, Dynamic> results;
    bool customMenu;
    bool skipped, opens;
  };
  const Dynamic stop = tempra::data::scripts::Globals::Function_Stop;
  const Case cases[] = {
      {"no veto", {}, false, true, true},
      {"onSkipIntro stopped", {{"onSkipIntro", stop}}, false, false, false},
      {"onEnter stopped", {{"onEnter", stop}}, false, true, false},
      {"custom menu", {}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Statics carry over from one case to the next, so each case is made a first visit again.
    TitleState::alreadyBeenInMenu = TitleState::transitioning = false;
    // Dropped so that the music check below reports on this case and not on a sound left by the
    // one before.
    if (FlxG::sound && FlxG::sound->music) {
      FlxG::sound->music->stop();
      FlxG::sound->music = nullptr;
    }
    auto script = runtime::make<game_test::RecordingScript>();
    script->results = c.results;
    script->customMenu = c.customMenu;
    // A maker is used because the script has to be in place before the state is created and calls
    // its first hook. The lambda holds its own reference to the script.
    start(flixel::FlxGame::InitialState::fromMaker([script] {
      auto made = runtime::make<TitleState>();
      made->script = script;
      return runtime::Ref<flixel::FlxState>(made);
    }));
    frames(2);
    TitleState* t = title();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->skippedIntro, c.skipped);
    EXPECT_EQ(bool(FlxG::sound->music), c.skipped);
    const double starX = t->starFG->x;
    tap(kEnter);
    EXPECT_EQ(TitleState::transitioning, c.opens);
    // The star layer keeps moving whatever the hooks answer; a veto holds back the menu, not the
    // screen.
    EXPECT_LT(t->starFG->x, starX);
    std::vector<std::string> calls = script->calls();
    EXPECT_EQ(calls.front(), "onSkipIntro");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "onCreatePost"), calls.end());
    // "onEnter stopped" still counts 1, since the hook has to be called in order to refuse. The
    // count is 0 when the intro was held or when a custom menu takes over.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onEnter"), c.skipped && !c.customMenu ? 1 : 0);
    // The state is destroyed by hand and its pointer cleared before the game is let go, so the
    // next case starts with nothing from this one.
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
  }
}

TEST_F(TitleTest, FiveLettersWithinASecondShowThePictureOnceAndQuit) {
  startedUp();
  TitleState::alreadyBeenInMenu = TitleState::transitioning = true;
  // The shared test context is given up first, as the application opened below brings its own.
  testsupport::GlTestContext::release();
  platform::app::Application app;
  platform::app::WindowConfig config;
  config.width = 64;
  config.height = 64;
  config.hidden = true;
  try {
    app.open(config, platform::app::RunMode::Offscreen);
  } catch (const std::exception& e) {
    // Where no window can be opened the test is skipped, not failed.
    GTEST_SKIP() << e.what();
  }
  start(flixel::FlxGame::InitialState::of<TitleState>());
  frames(2);
  TitleState* t = title();
  ASSERT_TRUE(t);
  const int word[] = {80, 69, 76, 79, 75};
  // A letter as the stage reports it, with its character.
  auto letter = [&](int code) {
    platform::input::KeyboardEvent e;
    e.keyCode = code;
    // The key codes are those of capital letters, and adding 32 gives the small letter: 80 becomes
    // 112, "p".
    e.charCode = code + 32;
    platform::app::Stage::current().keyDown.dispatch(e);
    frame();
    platform::app::Stage::current().keyUp.dispatch(e);
    frame();
  };
  // The time from one letter to the next is two frames inside letter() plus the gap. A gap of 2
  // gives 4 frames or 0.08 s, and a gap of 60 gives 62 frames or 1.24 s, just over the limit.
  auto type = [&](int gapFrames) {
    for (int key : word) {
      letter(key);
      frames(gapFrames);
    }
  };
  // Too slow: more than a second between two letters.
  seconds(1.2);
  type(60);
  EXPECT_LT(indexOf(t->pelok.get()), 0);
  // Right after another key.
  seconds(1.2);
  // Pressed immediately before the word, this key spoils it although the letters themselves come
  // fast enough.
  tap(kDown);
  type(2);
  EXPECT_LT(indexOf(t->pelok.get()), 0);
  seconds(1.2);
  type(2);
  // Last in the list means drawn over everything else.
  EXPECT_EQ(indexOf(t->pelok.get()), int(state()->members.size()) - 1);
  const size_t count = state()->members.size();
  seconds(0.2);
  type(2);
  EXPECT_EQ(state()->members.size(), count);
  // About 0.7 s have passed since the picture came up: 0.08 s, then 0.2 s, then 0.4 s of typing.
  // The quit must fall between here and the end of the next second.
  EXPECT_FALSE(app.quitRequested());
  seconds(1);
  EXPECT_TRUE(app.quitRequested());
  // The state and the game go before app.close(), while the application they ran in is still open.
  if (game->_state) game->_state->destroy();
  game->_state = nullptr;
  game = nullptr;
  app.close();
}

TEST_F(TitleTest, TheTrophyFollowsTheEarlierReleasesFound) {
  startedUp();
  struct Case {
    std::vector<std::string> folders;
    const char* animation;  // null: no trophy
  };
  const Case cases[] = {
      {{"Quillmoth/VS Zindle"}, "v4"},
      {{"Team Brimvale/Lurn Engine"}, "v3"},
      {{"Quillmoth/VS Zindle", "Team Brimvale/Lurn Engine"}, "v3-4"},
      {{}, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animation ? c.animation : "none");
    // A new folder for each case, because folders made for an earlier one would otherwise be found
    // too.
    const std::string appData = root + "/appdata" + std::to_string(n++);
    fs::create_directories(appData);
    for (const auto& f : c.folders) fs::create_directories(appData + "/" + f);
    setenv("AppData", appData.c_str(), 1);
    // Without this reset the answer found for the previous case would stand, whatever AppData says
    // now.
    TitleState::checkPreviousVers_checked = false;
    TitleState::PLAYED_V3 = TitleState::PLAYED_V4 = false;
    TitleState::alreadyBeenInMenu = TitleState::transitioning = true;
    start(flixel::FlxGame::InitialState::of<TitleState>());
    frames(2);
    TitleState* t = title();
    ASSERT_TRUE(t);
    if (!c.animation) {
      EXPECT_FALSE(t->trophy);
    } else {
      ASSERT_TRUE(t->trophy);
      EXPECT_EQ(t->trophy->animation->get_curAnim()->name, std::string(c.animation));
      EXPECT_DOUBLE_EQ(t->trophy->scale->x, 0.4);
      // Directly before the logo, so the logo is drawn over the trophy.
      EXPECT_EQ(indexOf(t->trophy.get()) + 1, indexOf(t->lg.get()));
      seconds(1);
      // Puts the trophy's lower edge at 112, which is 30 below the logo's top at 82. A trophy 100
      // high would rest at 12.
      EXPECT_NEAR(t->trophy->y, 82 - t->trophy->height + 30, 1e-6);
    }
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
  }
}

TEST_F(TitleTest, TheOutdatedNoticeOpensThePageOnceAndFadesBackToTheTitle) {
  startedUp();
  std::vector<std::string> opened;
  // Records the address instead of opening a browser, and reports success to the caller.
  platform::system::UrlOpener::setLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  FlxTransitionableState::skipNextTransIn = true;
  start(flixel::FlxGame::InitialState::fromType(runtime::Registry::findClass("tempra.states.OutdatedState")));
  frames(2);
  auto* notice = dynamic_cast<tempra::states::OutdatedState*>(state());
  ASSERT_TRUE(notice);
  const std::string text = notice->warnText->get_text();
  EXPECT_NE(text.find("(0.5.2h)"), std::string::npos);
  EXPECT_NE(text.find("please update to idk bro!"), std::string::npos);
  // The odd run of spaces, line ends and tabs is part of the expected text and has to match
  // exactly.
  EXPECT_NE(text.find("running an   \n\r\n\t\t\toutdated"), std::string::npos);
  EXPECT_NEAR(notice->warnText->y, (720 - notice->warnText->height) / 2, 1e-9);
  // Both in one frame count as ACCEPT; more presses during the fade change nothing.
  keyDown(kEnter);
  keyDown(kEscape);
  frame();
  keyUp(kEnter);
  keyUp(kEscape);
  frame();
  tap(kEnter);
  tap(kEscape);
  // One entry, despite four presses, two of them during the fade.
  EXPECT_EQ(opened, (std::vector<std::string>{tempra::states::OutdatedState::releasesPage}));
  EXPECT_TRUE(tempra::states::OutdatedState::leftState);
  seconds(0.5);
  EXPECT_TRUE(dynamic_cast<tempra::states::OutdatedState*>(state()));
  seconds(3);
  EXPECT_TRUE(title());
}

TEST_F(TitleTest, TheAchievementsMenuMadeByNameIsAnEmptyScreen) {
  FlxTransitionableState::skipNextTransIn = true;
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tempra.states.AchievementsMenuState");
  // The lookup gives null for a name that is not registered, and fromType needs a real class.
  ASSERT_TRUE(cls);
  start(flixel::FlxGame::InitialState::fromType(cls));
  frames(3);
  auto* screen = dynamic_cast<tempra::states::AchievementsMenuState*>(state());
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->members.empty());
  tap(kEnter);
  tap(kEscape);
  // The same object must still be current: neither key may leave or rebuild this screen.
  EXPECT_EQ(state(), screen);
}

}  // namespace
