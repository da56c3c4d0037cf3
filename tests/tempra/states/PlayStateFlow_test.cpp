// The gameplay state over the bundled demo week, on the game object's fake
// clock: the set-up with its hooks and script folders, the countdown, the
// song start, the death check and the ways out of a finished song.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/util/FlxSave.h"
#include "flixel/text/FlxText.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "platform/image/Image.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Highscore.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/Song.h"
#include "tempra/data/WeekData.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/Stage.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "tempra/states/FreeplayState.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/StoryMenuState.h"
#include "tempra/states/ZindleCredits.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/states/substates/GameOverSubstate.h"
#include "tempra/states/substates/ZindlePause.h"
#include "tempra/states/PlayStateFixture.h"
#include "tempra/support/ScreenGame.h"
#include "support/ClipWriter.h"
#include "tempra/objects/video/TempraVideoSprite.h"
#include "tempra/Paths.h"
#include "tempra/ContentFiles.h"
#include "tempra/data/scripts/Globals.h"
#include "flixel/util/typeLimit/NextState.h"

namespace {

namespace fs = std::filesystem;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::data::Conductor;
using tempra::objects::Note;
using tempra::states::PlayState;

// The build tree's root, given by the build as a macro; the bundled assets are copied from here.
const fs::path kBuild = ZINDLE_BUILD_DIR;

// Runs the gameplay state inside a started game, under a content root filled with copies of the
// bundled assets, so a test can add scripts and charts without touching the build tree. A test
// first sets the preferences, statics and files it needs, then calls play() or playWith(), because
// the set-up reads them during the first frames. Statics changed here are saved in SetUp and put
// back in TearDown.
class PlayStateFlowTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    for (const char* dir : {"assets/shared", "assets/fonts", "assets/songs/spark-step", "content"}) copyBundled(dir);
    // The values must follow the field order of Saved. The neighbouring bools and numbers convert
    // into one another, so a wrong order could go unnoticed.
    saved_ = {PlayState::isStoryMode, PlayState::chartingMode, PlayState::storyWeek,  PlayState::startOnTime,
              PlayState::storyDifficulty, PlayState::SONG, PlayState::noteSkin};
    scores_ = std::make_unique<tempra_test::StaticsSnapshot>("tempra.data.Highscore");
    fixedTimestep_ = flixel::FlxG::fixedTimestep;
    // This keeps a reference to the list and not a copy of its entries, so a test that needs
    // another playlist should assign a new array, as the story tests do.
    playlist_ = PlayState::storyPlaylist;
    PlayState::isStoryMode = false;
    PlayState::chartingMode = false;
    PlayState::startOnTime = 0;
    // The story tests ask Highscore for results at difficulty 1 and so depend on this value.
    PlayState::storyDifficulty = 1;
  }
  void TearDown() override {
    // The game is let go first, while the statics its state ran with are still in place; after
    // that they can be put back without a running state seeing them change.
    game = nullptr;
    PlayState::instance = nullptr;
    PlayState::isStoryMode = saved_.story;
    PlayState::chartingMode = saved_.charting;
    PlayState::storyWeek = saved_.week;
    PlayState::startOnTime = saved_.startOn;
    PlayState::storyDifficulty = saved_.difficulty;
    PlayState::SONG = saved_.song;
    PlayState::noteSkin = saved_.skin;
    // These would otherwise carry the camera position of this test's state into the next one.
    PlayState::prevCamFollow = nullptr;
    PlayState::prevCamFollowPos = nullptr;
    PlayState::storyPlaylist = playlist_;
    PlayState::campaignScore = PlayState::campaignMisses = 0;
    PlayState::campaignAccuracy = 0;
    flixel::FlxG::fixedTimestep = fixedTimestep_;
    // The Highscore snapshot is let go by hand, ahead of the base teardown; as a member it would
    // otherwise last until the fixture itself is destroyed.
    scores_.reset();
    ScreenGameTest::TearDown();
  }

  void copyBundled(const std::string& dir) {
    // Only the parent folders are made here, since the copy creates the last one itself. No
    // overwrite option is given, so copying over files that already exist throws: copy a folder
    // once per test.
    fs::create_directories((fs::path(root) / dir).parent_path());
    fs::copy(kBuild / dir, fs::path(root) / dir, fs::copy_options::recursive);
  }

  // The demo song loaded and the game started on a gameplay state.
  PlayState* play(const std::string& song = "spark-step") {
    // The chart has to be in place before the game starts, because a state that finds none loads
    // the tutorial instead.
    PlayState::SONG = tempra::data::Song::loadFromJson(song, song);
    start(flixel::FlxGame::InitialState::fromMaker(
        [] { return Ref<flixel::FlxState>(runtime::make<PlayState>()); }));
    frame();
    // The cast gives null when another screen is showing, for example after a failed set-up.
    // Callers therefore assert on the result and print shownReport().
    return dynamic_cast<PlayState*>(state());
  }


  // The game started on an empty screen, then switched to a gameplay state
  // that already holds `hosts` among its scripts, as if loaded before it.
  PlayState* playWith(const std::vector<Ref<playstate_test::RecordingHost>>& hosts,
                      const std::string& song = "spark-step") {
    PlayState::SONG = tempra::data::Song::loadFromJson(song, song);
    // Starting on an empty state leaves room to build the gameplay state by hand and fill its
    // script lists before its set-up runs.
    start(flixel::FlxGame::InitialState::fromMaker([] { return runtime::make<flixel::FlxState>(); }));
    frame();
    auto s = runtime::make<PlayState>();
    for (const auto& host : hosts) {
      // A host must be in the common list and in the list of its own language, because the state
      // addresses some hooks and variables to one language alone.
      s->funkyScripts->items.emplace_back(host);
      (host->scriptType == "lua" ? s->luaArray : s->hscriptArray)->items.emplace_back(host);
    }
    // The switch is carried out by the frame that follows, and the set-up with its hooks runs
    // there.
    flixel::FlxG::switchState(flixel::util::typeLimit::NextState::fromState(s));
    frame();
    return dynamic_cast<PlayState*>(state());
  }
  Ref<playstate_test::RecordingHost> host(const std::string& name, const std::string& type = "hscript") {
    // Hosts made here share one log, so the order of calls between two hosts can be read from it
    // as well.
    return runtime::make<playstate_test::RecordingHost>(name, type, &log);
  }
  // The log lines of one host for the given hooks, in order.
  std::vector<std::string> heard(const std::string& name, const std::vector<std::string>& hooks) const {
    // The outer loop walks the log, so the result is in the order the calls came and not in the
    // order of `hooks`. Comparing it with a list therefore checks order, absence and repeats at
    // once.
    std::vector<std::string> out;
    for (const std::string& line : log)
      for (const std::string& hook : hooks)
        if (line == name + " call " + hook) out.push_back(hook);
    return out;
  }

  std::vector<std::string> log;

  struct Saved {
    bool story = false, charting = false;
    int32_t week = 0;
    double startOn = 0;
    int32_t difficulty = 1;
    Dynamic song;
    Ref<tempra::data::NoteSkinHelper> skin;
  } saved_;
  std::unique_ptr<tempra_test::StaticsSnapshot> scores_;
  bool fixedTimestep_ = true;
  Ref<runtime::Array> playlist_;
};

TEST_F(PlayStateFlowTest, TheDemoSongSetsUpAndCountsIn) {
  PlayState* s = play();
  ASSERT_NE(s, nullptr) << shownReport();
  EXPECT_FALSE(flixel::FlxG::fixedTimestep);
  ASSERT_TRUE(s->boyfriend && s->dad);
  ASSERT_TRUE(s->playerStrums && s->opponentStrums);
  EXPECT_EQ(s->playFields->members.size(), 2u);
  // The two fields lie 320 to either side of 640, the x that both take with middle scroll on.
  EXPECT_DOUBLE_EQ(s->playerStrums->baseX, 960);
  EXPECT_DOUBLE_EQ(s->opponentStrums->baseX, 320);
  EXPECT_GT(s->unspawnNotes->items.size(), 0u);
  EXPECT_TRUE(s->startingSong);
  EXPECT_TRUE(s->startedCountdown);
  // The countdown starts five beats before the song; the frames played
  // since have moved it on by their elapsed time.
  EXPECT_GE(Conductor::songPosition, -5 * Conductor::crotchet);
  EXPECT_LT(Conductor::songPosition, -5 * Conductor::crotchet + 200);
  ASSERT_TRUE(s->modManager);
  EXPECT_FALSE(s->botplayTxt->visible);

  // One tick a beat: the four pictures with their sounds at 0.6, then a
  // fifth tick that shows and plays nothing.
  std::vector<flixel::sound::SoundAsset::Data> intro;
  for (const char* name : {"intro3", "intro2", "intro1", "introGo"})
    intro.push_back(tempra::Paths::sound(name)->data);
  // Frames are 20 ms long, and the loop covers five beats and 40 ms more. With a beat of 400 ms
  // that would be 2040 ms, or 102 frames.
  const int beatMs = int(Conductor::crotchet);
  // Pictures are gathered while the countdown runs, and one that stays up for many frames is
  // counted once. The pointers are only compared, so a picture may be gone by the time they are
  // counted.
  std::vector<flixel::FlxSprite*> shown;
  for (int ms = 0; ms < beatMs * 5 + 40; ms += 20) {
    frame();
    for (auto* sprite : {s->countdownGetReady.get(), s->countdownReady.get(), s->countdownSet.get(),
                         s->countdownGo.get()})
      if (sprite && std::find(shown.begin(), shown.end(), sprite) == shown.end()) shown.push_back(sprite);
  }
  EXPECT_EQ(shown.size(), 4u);
  // The ticks are told from other sounds by their volume of exactly 0.6 and matched to the
  // expected files by their data. Each must turn up once, so a tick that is missing, doubled or
  // played at another volume fails.
  std::vector<flixel::sound::SoundAsset::Data> played;
  for (const auto& m : flixel::FlxG::sound->list->members)
    if (auto* sound = dynamic_cast<flixel::sound::FlxSound*>(m.get()); sound && sound->get_volume() == 0.6)
      played.push_back(sound->data());
  for (const auto& data : intro) EXPECT_EQ(std::count(played.begin(), played.end(), data), 1);

  // Called by hand so that the checks below do not depend on how far the frames above have brought
  // the clock.
  s->startSong();
  ASSERT_TRUE(flixel::FlxG::sound->music);
  EXPECT_FALSE(s->startingSong);
  // Every picture and sound of the set-up and the count-in was found.
  for (const std::vector<std::string>* lines : {&warnings, &errors})
    for (const std::string& line : *lines) {
      EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
      EXPECT_EQ(line.find("oh no its returning null"), std::string::npos) << line;
    }
  EXPECT_GT(s->songLength, 0);
}

// Finds the first script whose name ends in `tail`, so a test can give the path below the content
// root whatever stands before it. Entries that are not scripts are passed over, and the length
// check comes before the subtraction, which would wrap for a name shorter than `tail`. Returns
// null when nothing matches.
tempra::data::scripts::TempraScript* scriptNamed(PlayState* s, const std::string& tail) {
  for (const Dynamic& d : s->funkyScripts->items) {
    auto* script = d.as<tempra::data::scripts::TempraScript>();
    const std::string& n = script ? script->scriptName : tail;
    if (script && n.size() >= tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0) return script;
  }
  return nullptr;
}

// Puts one host of each language into the state before its set-up and compares what they hear. The
// lists differ on purpose: onAddSpriteGroups reaches the hscript host alone, and onCreate the Lua
// host alone.
TEST_F(PlayStateFlowTest, HooksRunInTheSetUpOrder) {
  PlayState* s = playWith({host("hx"), host("lua", "lua")});
  ASSERT_NE(s, nullptr) << shownReport();
  const std::vector<std::string> hooks{"onAddSpriteGroups", "onCreate", "onStartCountdown", "onCreatePost",
                                       "onCountdownStarted"};
  // The countdown's delay of 0 ends at the first timer update after it.
  EXPECT_EQ(heard("hx", hooks), (std::vector<std::string>{"onAddSpriteGroups", "onStartCountdown", "onCreatePost",
                                                          "onCountdownStarted"}));
  EXPECT_EQ(heard("lua", hooks),
            (std::vector<std::string>{"onCreate", "onStartCountdown", "onCreatePost", "onCountdownStarted"}));
  // A few more frames show that the countdown's start is announced once and not again on later
  // timer updates.
  frames(3);
  EXPECT_EQ(heard("lua", {"onCountdownStarted"}).size(), 1u);
  // The seven first variables come before any script is there to get them.
  for (const char* early : {"this", "camGame", "camHUD", "isStoryMode", "stage"})
    EXPECT_TRUE(std::find(log.begin(), log.end(), std::string("hx set ") + early) != log.end()) << early;
  // The modifier manager is handed to hscript alone, so the Lua host's log must not contain it.
  EXPECT_TRUE(std::find(log.begin(), log.end(), "hx set modManager") != log.end());
  EXPECT_TRUE(std::find(log.begin(), log.end(), "lua set modManager") == log.end());
}

TEST_F(PlayStateFlowTest, AStopFromOnAddSpriteGroupsLeavesTheStageOut) {
  auto taker = host("taker");
  // The host answers from its results table, so this one entry makes it return the stop value for
  // that hook and null for the others.
  taker->results["onAddSpriteGroups"] = tempra::data::scripts::Globals::Function_Stop;
  PlayState* s = playWith({taker});
  ASSERT_NE(s, nullptr) << shownReport();
  // Looks for the same object among the direct members only; something nested in a subgroup would
  // not be found. The casts below bring both sides to the common base type before the addresses
  // are compared.
  auto in = [&](const flixel::FlxBasic* b, const flixel::group::FlxTypedGroup* g) {
    return std::any_of(g->members.begin(), g->members.end(), [&](const auto& m) { return m.get() == b; });
  };
  EXPECT_FALSE(in(static_cast<flixel::FlxBasic*>(s->stage.get()), s));
  EXPECT_FALSE(in(static_cast<flixel::FlxBasic*>(s->boyfriendGroup.get()), s->stage.get()));
  // The stop holds back adding the groups, not the rest of the set-up: the player's character is
  // still made.
  EXPECT_TRUE(s->boyfriend);
}

TEST_F(PlayStateFlowTest, ScriptFoldersShadowByNameFromTheEarliestFolder) {
  // Two folders hold a file of the same name, and the one under content is searched first. The
  // shared copy must then be left out altogether, not loaded second.
  write("content/scripts/same.hx", "// the mods root's\n");
  write("assets/shared/scripts/same.hx", "// the base game's\n");
  // The earlier copy does not parse: the later one loads in its place.
  write("content/scripts/broken.hx", "function onCreate( {\n");
  write("assets/shared/scripts/broken.hx", "// parses\n");
  write("content/scripts/b.hx", "// b\n");
  write("content/scripts/a.hx", "// a\n");
  write("content/scripts/notes.txt", "not a script\n");
  write("assets/shared/songs/spark-step/song.hx", "// the song's\n");
  PlayState* s = play();
  ASSERT_NE(s, nullptr) << shownReport();
  EXPECT_TRUE(scriptNamed(s, "content/scripts/same.hx"));
  EXPECT_FALSE(scriptNamed(s, "assets/shared/scripts/same.hx"));
  EXPECT_FALSE(scriptNamed(s, "content/scripts/broken.hx"));
  EXPECT_TRUE(scriptNamed(s, "assets/shared/scripts/broken.hx"));
  EXPECT_TRUE(scriptNamed(s, "assets/shared/songs/spark-step/song.hx"));
  // A file without a script extension is passed over even though it lies in a script folder.
  EXPECT_FALSE(scriptNamed(s, "notes.txt"));
  // One folder's entries load in name order.
  std::vector<std::string> order;
  for (const Dynamic& d : s->hscriptArray->items)
    if (auto* script = d.as<tempra::data::scripts::TempraScript>()) order.push_back(script->scriptName);
  // Gives the position of a script in load order. A name that is not there gives the length of the
  // list, which can't be less than another position, so a missing script on the left of the
  // comparisons below fails them.
  auto at = [&](const std::string& tail) {
    return std::find_if(order.begin(), order.end(), [&](const std::string& n) {
             return n.size() >= tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
           }) - order.begin();
  };
  EXPECT_LT(at("content/scripts/a.hx"), at("content/scripts/b.hx"));
  EXPECT_LT(at("content/scripts/same.hx"), at("assets/shared/scripts/broken.hx"));
}

TEST_F(PlayStateFlowTest, ActiveAndGlobalModsComeFirst) {
  // Both settings must be made before play(), which searches the folders. one.hx lies in all four
  // and loads from `second`, so a later global mod beats an earlier one as well as the active mod.
  // two.hx lies in the active mod and the content root, and the active mod wins.
  tempra::Paths::currentModDirectory = "active";
  tempra::Paths::globalMods = {"first", "second"};
  for (const char* folder : {"content/first/scripts/", "content/second/scripts/", "content/active/scripts/",
                             "content/scripts/"})
    write(std::string(folder) + "one.hx", "// one\n");
  write("content/active/scripts/two.hx", "// two\n");
  write("content/scripts/two.hx", "// two\n");
  PlayState* s = play();
  ASSERT_NE(s, nullptr) << shownReport();
  EXPECT_TRUE(scriptNamed(s, "content/second/scripts/one.hx"));
  EXPECT_FALSE(scriptNamed(s, "content/first/scripts/one.hx"));
  EXPECT_FALSE(scriptNamed(s, "content/active/scripts/one.hx"));
  EXPECT_TRUE(scriptNamed(s, "content/active/scripts/two.hx"));
  EXPECT_FALSE(scriptNamed(s, "content/scripts/two.hx"));
}

TEST_F(PlayStateFlowTest, LuaScriptsLoadOnceFromTheEarliestFolderAndGlobalOnesAreCreatedTwice) {
  // The counter survives between calls because `created or 0` keeps an earlier value. It stays at
  // 0 when a script is loaded but its onCreate is not called, so loading and creating can be told
  // apart.
  const std::string counting = "created = (created or 0)\nfunction onCreate() created = created + 1 end\n";
  write("content/scripts/mod.lua", counting);
  // Running this copy would set `shadowed`, which gives the test a trace of a file that ought to
  // stay unread.
  write("assets/shared/scripts/mod.lua", "shadowed = true\n" + counting);
  write("content/scripts/later.hx", "// after the Lua file in name order\n");
  write("content/scripts/broken.lua", "function onCreate(\n");
  // A script calling a function that does not exist: an error in its
  // hook, and the song plays on.
  write("content/scripts/early.lua", "function onCreate() noSuchGameFunction('health', 0) end\n");
  write("content/songs/spark-step/song.lua", counting);
  std::vector<std::string> traced;
  const runtime::Trace::Function saved = runtime::Trace::function();
  // Script errors are reported through the trace function, so it is replaced while the state is
  // set up. The replacement refers to the local `traced` and must not outlive it.
  runtime::Trace::setFunction([&](const Dynamic& v, const runtime::PosInfos*) { traced.push_back(v.toString()); });
  PlayState* s = play();
  // Put back ahead of the first ASSERT, because a failed one returns from the test and would leave
  // the replacement in place with a dead reference.
  runtime::Trace::setFunction(saved);
  ASSERT_NE(s, nullptr) << shownReport();
  EXPECT_TRUE(s->startedCountdown);
  EXPECT_TRUE(scriptNamed(s, "content/scripts/later.hx"));
  // Compares the whole path and searches the Lua list alone, so the content copy can't be mistaken
  // for another mod.lua.
  auto lua = [&](const std::string& path) -> tempra::data::scripts::TempraScript* {
    for (const Dynamic& item : s->luaArray->items)
      if (auto* host = item.as<tempra::data::scripts::TempraScript>(); host && host->scriptName == path) return host;
    return nullptr;
  };
  auto* global = lua("content/scripts/mod.lua");
  auto* song = lua("content/songs/spark-step/song.lua");
  ASSERT_TRUE(global && song);
  EXPECT_TRUE(global->get("created") == Dynamic(2)) << "once as it is built, once with the song's other scripts";
  EXPECT_TRUE(song->get("created") == Dynamic(1));
  EXPECT_TRUE(global->get("shadowed").isNull()) << "the shared folder's file of the same name never ran";
  // Searching backwards from position 0 can match only at the very start, so this counts the lines
  // that begin with `prefix`.
  const auto count = [&](const std::string& prefix) {
    return std::count_if(traced.begin(), traced.end(),
                         [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  };
  // A file that does not parse is reported as it is loaded, and that happens once.
  EXPECT_EQ(count("Error on lua script! content/scripts/broken.lua"), 1);
  EXPECT_GE(count("ERROR: content/scripts/early.lua:1:"), 1);
  // The failed hook must not end the song, so it is played for ten more frames and the player has
  // to be alive after them.
  frames(10);
  EXPECT_GT(s->health, 0);
}

TEST_F(PlayStateFlowTest, TheDemoSongAtAFixedTimeShowsReceptorsNotesAndAHold) {
  // The shared test context is let go before the application opens a context of its own.
  testsupport::GlTestContext::release();
  platform::app::Application app;
  platform::app::WindowConfig config;
  config.width = 1280;
  config.height = 720;
  try {
    app.open(config, platform::app::RunMode::Offscreen);
    testsupport::GlTestContext::keepDriverLoaded();
  } catch (const std::exception& e) {
    // A machine that cannot open an offscreen window skips the picture test instead of failing it.
    GTEST_SKIP() << e.what();
  }
  // 10.6 s in: the player's hold of 11 s is on its way up.
  PlayState::startOnTime = 10500;
  PlayState* s = play();
  ASSERT_NE(s, nullptr) << shownReport();
  // The limit of 20 frames makes a song that does not start fail at the assertion below instead of
  // hanging the test.
  for (int i = 0; i < 20 && s->startingSong; ++i) frame();
  ASSERT_FALSE(s->startingSong);
  // The song clock from here on is the frames' own: the tracks stand still
  // where the frames put the song, so no resynchronisation moves it.
  auto hold = [&](double position) {
    Conductor::songPosition = position;
    for (flixel::sound::FlxSound* track : {flixel::FlxG::sound->music.get()})
      if (track) {
        track->pause();
        // The tracks are put 20 ms ahead because the coming frame moves the clock by that much;
        // after it, clock and tracks agree.
        track->set_time(position + 20);
      }
    if (s->vocals) {
      s->vocals->pause();
      s->vocals->set_time(position + 20);
    }
  };
  // Keeps the mouse cursor out of the compared picture.
  flixel::FlxG::mouse->set_visible(false);
  app.device().setTarget(nullptr);
  // Each frame adds its 20 ms to the song: the last one shows 10 600 ms.
  for (double shown = 10300; shown <= 10600; shown += 20) {
    // Puts the clock back before each of the 16 frames, so no drift builds up. The last one starts
    // from 10580 and ends at 10600, the position asserted below.
    hold(shown - 20);
    frame();
  }
  ASSERT_DOUBLE_EQ(Conductor::songPosition, 10600);
  EXPECT_TRUE(
      testsupport::matchesGolden(testsupport::boxShrink(app.device().readPixels(), 2), "playstate_demo_10600ms", 6));
  // The game and then the cached bitmaps are released while the graphics device is still open, and
  // the application is closed last.
  game = nullptr;
  if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
  app.close();
}

// Off until the content look-ups during play are mended: the countdown
// still makes 9 file-system look-ups, a hit, a hold's cover and a miss one
// each, and opening the pause overlay 35.
TEST_F(PlayStateFlowTest, PlayLooksNothingUpOnDiskForItsSoundsSplashesCoversCountdownOrPause) {
  ClientPrefs::noteSplashes = true;
  ClientPrefs::hitsoundVolume = 0.5;
  PlayState* s = play();
  ASSERT_NE(s, nullptr) << shownReport();
  std::map<std::string, uint64_t> looked;
  uint64_t mark = tempra::ContentFiles::probes();
  // The look-up counter only has its running total read, so a phase is the difference from the
  // last mark: from 40 to 46 would be 6. Moving the mark on afterwards keeps one phase's look-ups
  // out of the next.
  auto phase = [&](const std::string& name) {
    looked[name] = tempra::ContentFiles::probes() - mark;
    mark = tempra::ContentFiles::probes();
  };
  // The countdown's pictures and ticks, then the song's start.
  for (int i = 0; i < 200 && s->startingSong; ++i) frame();
  ASSERT_FALSE(s->startingSong);
  phase("countdown");
  // Close to the first player notes: two taps and a hold.
  s->setSongTime(7000);
  Note* tap = nullptr;
  Note* held = nullptr;
  Note* missed = nullptr;
  for (int i = 0; i < 600 && !(tap && held && missed); ++i) {
    frame();
    for (const auto& m : s->notes->members) {
      auto* n = dynamic_cast<Note*>(m.get());
      // Leaves out dead notes, the opponent's notes, the pieces of a hold's tail and notes already
      // hit. What remains can still be hit or missed by the player.
      if (!n || !n->alive || !n->mustPress || n->isSustainNote || n->wasGoodHit) continue;
      if (n->sustainLength > 0) {
        if (!held) held = n;
      } else if (!tap) {
        // The same notes come by again in each frame, so a second tap is accepted only if it is a
        // different note from the first.
        tap = n;
      } else if (!missed && n != tap) {
        missed = n;
      }
    }
  }
  ASSERT_TRUE(tap && held && missed);
  // A hit or miss may take a note out of its group. These references keep all three alive until
  // the test ends, although the array itself is not read again.
  Ref<Note> keep[] = {Ref<Note>(tap), Ref<Note>(held), Ref<Note>(missed)};
  // Closes the stretch spent searching for notes, so that its look-ups are not charged to the
  // first hit.
  phase("song");
  // The hits and misses are called directly and not through keys, so that a phase holds the work
  // of one action and no frames.
  s->goodNoteHit(tap, s->playerStrums.get());  // hit sound, splash
  phase("hit");
  s->goodNoteHit(held, s->playerStrums.get());  // the hold's cover
  phase("hold");
  s->noteMiss(missed, s->playerStrums.get());  // a miss sound
  s->noteMissPress(0);
  phase("miss");
  auto pause = [&] {
    // The key stays down for one full frame, the one in which the state sees the press; the frames
    // after it let the overlay open.
    keyDown(27);
    frame();
    keyUp(27);
    frames(5);
  };
  pause();  // the pause overlay and its music
  EXPECT_TRUE(s->paused);
  phase("pause");
  auto* overlay = dynamic_cast<tempra::states::substates::ZindlePause*>(s->subState.get());
  ASSERT_NE(overlay, nullptr);
  overlay->close();
  frames(2);
  EXPECT_FALSE(s->paused);
  // Moves the mark without recording a phase, so look-ups made while the overlay closes do not
  // count towards the second pause.
  mark = tempra::ContentFiles::probes();
  pause();
  EXPECT_TRUE(s->paused);
  phase("pause again");
  // The set-up loads the pause music but not the overlay's own picture
  // sheet and scroll sound, so the first pause looks for those once: the
  // picture and its description, each in the mod root and the base assets,
  // and the sound in both.
  EXPECT_EQ(looked["pause"], 6u);
  // The first pause has a count of its own. Removing it lets the loop ask zero of everything else,
  // the second pause included.
  looked.erase("pause");
  for (const auto& [name, count] : looked) EXPECT_EQ(count, 0u) << name;
}

TEST_F(PlayStateFlowTest, AStopFromOnStartCountdownBuildsNoFields) {
  auto stopper = host("stopper");
  stopper->results["onStartCountdown"] = tempra::data::scripts::Globals::Function_Stop;
  PlayState* s = playWith({stopper});
  ASSERT_NE(s, nullptr) << shownReport();
  // Further frames would bring out a countdown that was merely delayed and not stopped.
  frames(5);
  EXPECT_FALSE(s->startedCountdown);
  EXPECT_FALSE(s->playerStrums);
  // The group for the fields exists even so; it is just empty.
  EXPECT_TRUE(s->playFields->members.empty());
}

TEST_F(PlayStateFlowTest, MiddleScrollAndOpponentStrumsPlaceTheFields) {
  struct Case {
    bool middle, opponent;
    double playerX, opponentX, opponentAlpha;
  };
  // With middle scroll both fields share x 640, and the opponent's is dimmed to 0.35 so the
  // player's stands out. Turning opponent strums off sets its alpha to 0 but still builds the
  // field, so scripts and notes can go on using it.
  const Case cases[] = {{false, true, 960, 320, 1}, {true, true, 640, 640, 0.35}, {true, false, 640, 640, 0}};
  for (const Case& c : cases) {
    // The fields are placed during the set-up, so the preferences have to be written before
    // play().
    ClientPrefs::middleScroll = c.middle;
    ClientPrefs::opponentStrums = c.opponent;
    PlayState* s = play();
    ASSERT_NE(s, nullptr) << shownReport();
    EXPECT_DOUBLE_EQ(s->playerStrums->baseX, c.playerX) << c.middle << c.opponent;
    EXPECT_DOUBLE_EQ(s->opponentStrums->baseX, c.opponentX) << c.middle << c.opponent;
    EXPECT_DOUBLE_EQ(s->opponentStrums->baseAlpha, c.opponentAlpha) << c.middle << c.opponent;
    // Ends this case's game, so that the next one sets up a new state under its own preferences.
    game = nullptr;
  }
}

TEST_F(PlayStateFlowTest, StartOnTimeClearsEarlyNotesAndJumps) {
  // A margin of 350 ms applies on both sides of the chosen time: the clock is set to 10000 - 350 =
  // 9650, and the first note kept is due at 10000 + 350 = 10350 or later.
  PlayState::startOnTime = 10000;
  PlayState* s = play();
  ASSERT_NE(s, nullptr) << shownReport();
  // The countdown is skipped to 9650, already past 0: the first frame
  // starts the song, the instrumental 500 ms before the chosen time.
  for (const Dynamic& d : s->unspawnNotes->items) EXPECT_GE(d.as<Note>()->strumTime, 10350 - 1e-9);
  EXPECT_EQ(s->countdownGetReady, nullptr);
  EXPECT_FALSE(s->startingSong);
  // The tolerance leaves room for the time the music has run since it was started.
  EXPECT_NEAR(flixel::FlxG::sound->music->get_time(), 9500, 100);
  EXPECT_GE(Conductor::songPosition, 9500);
  // The chosen time is used up by the start, so a later state begins at the top of the song again.
  EXPECT_DOUBLE_EQ(PlayState::startOnTime, 0);
}

TEST_F(PlayStateFlowTest, AClearedStartCallbackIsRestoredWithAnError) {
  // The host is a Lua one because onCreate is a hook that Lua hosts hear. It clears the callback
  // in the middle of the set-up, before the countdown needs it.
  auto clearer = host("clearer", "lua");
  clearer->onCall = [](const std::string& hook) {
    if (hook == "onCreate") PlayState::instance->songStartCallback = nullptr;
  };
  PlayState* s = playWith({clearer});
  ASSERT_NE(s, nullptr) << shownReport();
  EXPECT_TRUE(std::find(errors.begin(), errors.end(), "songStartCallback is null! using default callback.") !=
              errors.end());
  EXPECT_TRUE(s->startedCountdown);
}

TEST_F(PlayStateFlowTest, TheDeathCheckOpensTheGameOverAtZeroHealth) {
  struct Case {
    double health;
    bool practice, skip, instakill, dies;
  };
  // A health of 0.0001 still lives, so nothing is rounded down to zero. At full health the player
  // dies only when the skip argument and instakill are both set, and practice mode prevents either
  // kind of death.
  const Case cases[] = {{0, false, false, false, true},       {0.0001, false, false, false, false},
                        {0, true, false, false, false},       {1, false, true, true, true},
                        {1, true, true, true, false},         {1, false, true, false, false}};
  for (const Case& c : cases) {
    PlayState* s = play();
    ASSERT_NE(s, nullptr) << shownReport();
    s->health = c.health;
    s->practiceMode = c.practice;
    s->instakillOnMiss = c.instakill;
    EXPECT_EQ(s->doDeathCheck(c.skip), c.dies) << c.health << c.practice << c.skip;
    EXPECT_EQ(s->isDead, c.dies);
    if (c.dies) {
      // Once isDead is set, a repeated check reports false, so the game over can't be opened
      // twice.
      EXPECT_FALSE(s->doDeathCheck(c.skip)) << "a second check";
      // The game over is opened as a substate, which takes until the next frame.
      frame();
      EXPECT_TRUE(dynamic_cast<tempra::states::substates::GameOverSubstate*>(s->subState.get()));
    }
    game = nullptr;
  }
}

TEST_F(PlayStateFlowTest, TheEndPenaltyCountsOnlyPlayerNotesStillDue) {
  PlayState* s = play();
  ASSERT_NE(s, nullptr) << shownReport();
  s->startSong();
  // The chart's own notes are removed, so the seven made below are the only ones that can cost
  // health.
  s->unspawnNotes->items.clear();
  auto make = [&](bool mustPress, bool hit, bool ignore, bool canMiss, bool hurt) {
    auto n = runtime::make<Note>(100, 0, nullptr, false, false, mustPress ? 0 : 1);
    n->mustPress = mustPress;
    n->wasGoodHit = hit;
    n->ignoreNote = ignore;
    n->canMiss = canMiss;
    n->hitCausesMiss = hurt;
    s->unspawnNotes->items.emplace_back(n);
  };
  make(true, false, false, false, false);   // due
  make(true, false, false, false, false);   // due
  make(false, false, false, false, false);  // the opponent's
  make(true, true, false, false, false);    // hit already
  make(true, false, true, false, false);    // ignored
  make(true, false, false, true, false);    // may pass
  make(true, false, false, false, true);    // hurts
  s->health = 1;
  s->endSong();
  // Two notes are due and cost 0.05 each: 1 - 2 * 0.05 = 0.9. Counting one of the other five as
  // well would give 0.85.
  EXPECT_NEAR(s->health, 0.9, 1e-9);
  EXPECT_TRUE(s->endingSong);
}

TEST_F(PlayStateFlowTest, FreeplayAndChartingLeadToTheirScreens) {
  struct Case {
    bool charting;
    const char* expected;
  };
  for (const Case& c : {Case{false, "tempra.states.FreeplayState"}, Case{true, "tempra.states.editors.ChartingState"}}) {
    PlayState::chartingMode = c.charting;
    PlayState* s = play();
    ASSERT_NE(s, nullptr) << shownReport();
    s->endSong();
    // The flag is asked for in freeplay alone; the way to the chart editor is judged by the screen
    // it ends on.
    EXPECT_TRUE(s->transitioning || c.charting);
    // 100 frames are 2 s of game time, enough for the transition to end and the next screen to be
    // in place.
    frames(100);
    ASSERT_NE(state(), nullptr);
    EXPECT_EQ(std::string(state()->getClass()->name()), c.expected);
    game = nullptr;
  }
}

TEST_F(PlayStateFlowTest, AStopFromOnEndSongLeavesTheSongOnScreen) {
  auto stay = host("stay");
  stay->results["onEndSong"] = tempra::data::scripts::Globals::Function_Stop;
  PlayState* s = playWith({stay});
  ASSERT_NE(s, nullptr) << shownReport();
  s->endSong();
  frames(30);
  EXPECT_EQ(state(), s);
  // The stop takes effect after the state has marked the song as ending and forbidden pausing.
  // Those two marks stay, and just the departure is held back.
  EXPECT_TRUE(s->endingSong);
  EXPECT_FALSE(s->canPause);
  EXPECT_FALSE(s->transitioning);
}

TEST_F(PlayStateFlowTest, AMissingVideoWarnsAndGoesOnOnce) {
  PlayState* s = play();
  ASSERT_NE(s, nullptr) << shownReport();
  // With endingSong set, the step after a video is the end of the song and not the countdown. The
  // transition flag is cleared first, so that finding it set shows that this step was taken.
  s->endingSong = true;
  s->transitioning = false;
  s->startVideo("nowhere");
  const auto found = std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) {
    return w.rfind("Couldnt find video file: ", 0) == 0;
  });
  // The warning must come once, so the search for the file is not repeated on the way out.
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(s->transitioning);
}

TEST_F(PlayStateFlowTest, AShortVideoPlaysThenTheSongGoesOn) {
  if (!tempra::objects::video::TempraVideoSprite::init()) GTEST_SKIP() << "libvlc cannot start here";
  testsupport::Clip().write(root + "/assets/videos/clip.mp4");
  auto watcher = host("watcher");
  PlayState* s = playWith({watcher});
  ASSERT_NE(s, nullptr) << shownReport();
  // The set-up has called this hook already, so the test waits for the count to grow and not for
  // the first call.
  const size_t before = heard("watcher", {"onStartCountdown"}).size();
  s->startVideo("clip");
  EXPECT_TRUE(s->inCutscene);
  // The video plays in real time and not on the game's fake clock, so the limit is measured on a
  // real one. After 10 s the loop gives up and the count below fails.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (heard("watcher", {"onStartCountdown"}).size() == before && std::chrono::steady_clock::now() < end) {
    // The short sleep gives the player's own threads time to work between the frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
    frame();
  }
  // The song was counting in already: the repeated start only calls the hook.
  EXPECT_EQ(heard("watcher", {"onStartCountdown"}).size(), before + 1);
  EXPECT_FALSE(std::any_of(warnings.begin(), warnings.end(),
                           [](const std::string& w) { return w.rfind("Couldnt find video file", 0) == 0; }));
}

TEST_F(PlayStateFlowTest, ADanceDivisorBelowOneSkipsThatDanceDuringTheCountdown) {
  PlayState* s = play();
  ASSERT_NE(s, nullptr) << shownReport();
  // Both values are used as divisors of the beat number, and an integer remainder by zero is
  // undefined. The countdown has to get past its beats without dividing by them.
  s->gfSpeed = 0;
  s->dad->danceEveryNumBeats = 0;
  // Five beats in frames of 20 ms, and two more for rounding: a beat of 400 ms would give 102. The
  // last picture shows that the countdown reached its end.
  frames(int(Conductor::crotchet * 5 / 20) + 2);
  EXPECT_TRUE(s->countdownGo);
}

TEST_F(PlayStateFlowTest, WithoutAChartTheTutorialPlays) {
  // The chart leaves out `stage` and `gfVersion`, which the last two checks need in order to see
  // the defaults filled in.
  write("assets/songs/tutorial/tutorial.json",
        "{\"song\": {\"song\": \"Tutorial\", \"bpm\": 100, \"speed\": 1, \"needsVoices\": false,"
        " \"player1\": \"bf\", \"player2\": \"gf\", \"notes\": []}}");
  // The demo song's instrumental is borrowed so that the tutorial has a track to load.
  fs::copy_file(fs::path(root) / "assets/songs/spark-step/Inst.ogg", fs::path(root) / "assets/songs/tutorial/Inst.ogg");
  // play() would load a chart, so the start is written out here with none set.
  PlayState::SONG = Dynamic();
  start(flixel::FlxGame::InitialState::fromMaker([] { return Ref<flixel::FlxState>(runtime::make<PlayState>()); }));
  frame();
  auto* s = dynamic_cast<PlayState*>(state());
  ASSERT_NE(s, nullptr) << shownReport();
  EXPECT_EQ(s->curSong, "Tutorial");
  // A chart without a stage or a girlfriend gets the defaults written back.
  EXPECT_EQ(PlayState::SONG.asAnon()->get(runtime::Symbol("stage")).toString(), "stage");
  EXPECT_EQ(PlayState::SONG.asAnon()->get(runtime::Symbol("gfVersion")).toString(), "gf");
}

TEST_F(PlayStateFlowTest, AnUnplayableChartStopsBeforeAnyScriptRuns) {
  // playWith() loads the chart itself and leaves no room to spoil it. Its steps are repeated here
  // with the tempo set to 0 in between, and with the watcher in the lists before the set-up.
  auto watcher = host("watcher");
  PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", "spark-step");
  start(flixel::FlxGame::InitialState::fromMaker([] { return runtime::make<flixel::FlxState>(); }));
  frame();
  PlayState::SONG.asAnon()->set(runtime::Symbol("bpm"), Dynamic(0));
  auto s = runtime::make<PlayState>();
  s->funkyScripts->items.emplace_back(watcher);
  s->hscriptArray->items.emplace_back(watcher);
  flixel::FlxG::switchState(flixel::util::typeLimit::NextState::fromState(s));
  // Runs long enough for the error screen to open and for the state to end, so that both hooks are
  // in the log.
  frames(100);
  EXPECT_NE(shownReport().find("bpm"), std::string::npos)
      << shownReport();
  // Only the error screen's opening and the state's end reach the script.
  for (const std::string& line : log) {
    // Variables set on the script are let through; it is the calls that must not include a set-up
    // hook.
    if (line.find(" call ") != std::string::npos) {
      EXPECT_TRUE(line == "watcher call onSubstateOpen" || line == "watcher call onDestroy") << line;
    }
  }
}

TEST_F(PlayStateFlowTest, NotesCopyTheSavedHitWindow) {
  // Six frames at 60 a second last 6 / 60 s = 100 ms. The notes must carry that value as well as
  // the Conductor, since it is copied into them when they are made.
  ClientPrefs::safeFrames = 6;
  PlayState* s = play();
  ASSERT_NE(s, nullptr) << shownReport();
  ASSERT_FALSE(s->unspawnNotes->items.empty());
  EXPECT_DOUBLE_EQ(s->unspawnNotes->items.front().as<Note>()->hitbox, 100);
  EXPECT_DOUBLE_EQ(Conductor::safeZoneOffset, 100);
}

TEST_F(PlayStateFlowTest, OneLaneBuildsOnlyThePlayersField) {
  PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", "spark-step");
  // The lane count is changed in the loaded chart before the game starts, which play() does not
  // allow for, as it loads the chart and starts at once.
  PlayState::SONG.asAnon()->set(runtime::Symbol("lanes"), Dynamic(1));
  start(flixel::FlxGame::InitialState::fromMaker([] { return Ref<flixel::FlxState>(runtime::make<PlayState>()); }));
  frame();
  auto* s = dynamic_cast<PlayState*>(state());
  ASSERT_NE(s, nullptr) << shownReport();
  EXPECT_TRUE(s->playerStrums);
  // The opponent's strums stay null here, so code that runs with one lane has to check for them.
  EXPECT_FALSE(s->opponentStrums);
  EXPECT_EQ(s->playFields->members.size(), 1u);
}

TEST_F(PlayStateFlowTest, BeforeTheSongStartsASongTimeMovesOnlyTheVocalsAndTheClock) {
  PlayState* s = play();
  ASSERT_NE(s, nullptr) << shownReport();
  // The music of the screen before, left stopped by the set-up.
  auto previous = runtime::make<flixel::sound::FlxSound>();
  flixel::FlxG::sound->music = previous;
  s->setSongTime(4000);
  EXPECT_DOUBLE_EQ(Conductor::songPosition, 4000);
  EXPECT_DOUBLE_EQ(s->songTime, 4000);
  // Before the start the player in the music slot does not belong to this song, so it must neither
  // be moved nor begin to play.
  EXPECT_DOUBLE_EQ(previous->get_time(), 0);
  EXPECT_FALSE(previous->get_playing());
  s->startSong();
  // A time before the beginning is raised to 0, and the music goes on playing from there.
  s->setSongTime(-20);
  EXPECT_DOUBLE_EQ(Conductor::songPosition, 0);
  EXPECT_TRUE(flixel::FlxG::sound->music->get_playing());
  EXPECT_GT(flixel::FlxG::sound->music->get_length(), 0);
}

TEST_F(PlayStateFlowTest, TheEndCallbackWaitsForTheNoteOffset) {
  struct Case {
    int offset;
    bool ignore;
    int framesBefore;  // 20 ms frames with the callback not yet run
  };
  // With an offset of 50 ms the callback must not have run at 0 or at 20 ms, and must have run
  // once by 80 ms, after four frames. No offset, or the argument that ignores it, needs no such
  // wait.
  for (const Case& c : {Case{0, false, 0}, Case{50, true, 0}, Case{50, false, 2}}) {
    ClientPrefs::noteOffset = c.offset;
    PlayState* s = play();
    ASSERT_NE(s, nullptr) << shownReport();
    int calls = 0;
    s->songEndCallback = runtime::makeFunction([&calls](runtime::Args) {
      ++calls;
      return Dynamic();
    });
    s->finishSong(c.ignore);
    for (int i = 0; i < c.framesBefore; ++i) {
      EXPECT_EQ(calls, 0) << c.offset << " frame " << i;
      frame();
    }
    frames(2);
    EXPECT_EQ(calls, 1) << c.offset << c.ignore;
    // Releases the state that holds the callback before `calls`, which it refers to, goes out of
    // scope.
    game = nullptr;
  }
}

// Adds a three-song story week with a save slot of its own. The test sets what differs, playWeek()
// ends the songs one after another, and the results are read back from Highscore and the save.
class StoryWeekTest : public PlayStateFlowTest {
 protected:
  void SetUp() override {
    PlayStateFlowTest::SetUp();
    for (const char* song : {"assets/songs/cloud-chase", "assets/songs/moonlit-duet"}) copyBundled(song);
    weeks_ = tempra::data::WeekData::weeksList;
    completed_ = tempra::states::StoryMenuState::weekCompleted;
    // A new map is put in place of the old one instead of clearing it, so the saved reference
    // still has its entries at teardown.
    tempra::states::StoryMenuState::weekCompleted = runtime::make<runtime::StringMap>();
    // The list of weeks is read again from the files, so this has to follow the copying into the
    // content root.
    tempra::data::WeekData::reloadWeekFiles(true);
    // The main slot the game binds at start-up, in the fixture's folder.
    flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
    flixel::FlxG::save->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle"));
    // Erasing empties what an earlier test may have stored, and the second bind opens the slot
    // again for use. Highscore loads last so that it begins from the emptied slot.
    flixel::FlxG::save->erase();
    flixel::FlxG::save->bind("tempra", Dynamic("KorvoTeam/Vs.-Zindle"));
    tempra::data::Highscore::load();
  }
  void TearDown() override {
    tempra::data::WeekData::weeksList = weeks_;
    tempra::states::StoryMenuState::weekCompleted = completed_;
    PlayStateFlowTest::TearDown();
  }

  // Plays the week's three songs, each ended at once with the given
  // score and accuracy; the last song's name may be replaced.
  void playWeek(const std::string& lastName = "") {
    // The story flags, playlist and totals must be set before the first state exists. After that
    // the state itself moves through the list, and the totals grow from song to song.
    PlayState::isStoryMode = true;
    PlayState::storyWeek = 0;
    PlayState::storyPlaylist =
        runtime::makeArray({Dynamic("Spark Step"), Dynamic("Cloud Chase"), Dynamic("Moonlit Duet")});
    PlayState::campaignScore = 0;
    PlayState::campaignMisses = 0;
    PlayState::campaignAccuracy = 0;
    PlayState* s = play();
    const char* next[] = {"Cloud Chase", "Moonlit Duet"};
    for (int i = 0; i < 3; ++i) {
      // A failed ASSERT returns from this helper alone; the calling test goes on to its own
      // checks.
      ASSERT_NE(s, nullptr) << shownReport();
      s->songScore = 100 * (i + 1);
      // The songs score 100, 200 and 300, which makes 600 for the week. Their accuracies are 0.5,
      // 0.75 and 1, a mean of 0.75, which the week's rating shows as 75.
      s->ratingPercent = 0.5 + 0.25 * i;
      if (i == 2 && !lastName.empty()) PlayState::SONG.asAnon()->set(runtime::Symbol("song"), Dynamic(lastName));
      // Set anew for every song, because each one brings its own freshly loaded chart.
      PlayState::SONG.asAnon()->set(runtime::Symbol("validScore"), Dynamic(validScore_));
      s->endSong();
      // The last song needs longer, as it leaves for another screen; the others only change to the
      // next gameplay state.
      frames(i == 2 ? 100 : 30);
      if (i == 2) break;
      auto* following = dynamic_cast<PlayState*>(state());
      ASSERT_NE(following, nullptr) << "song " << i;
      // The following song must run in a new state, not in the old one started over.
      ASSERT_NE(following, s);
      EXPECT_EQ(PlayState::SONG.asAnon()->get(runtime::Symbol("song")).toString(), next[i]);
      s = following;
    }
  }

  std::vector<std::string> weeks_;
  Ref<runtime::StringMap> completed_;
  bool validScore_ = true;
};

TEST_F(StoryWeekTest, AWeekOfThreeSongsIsCompletedWithItsMeanAccuracy) {
  using tempra::data::Highscore;
  playWeek();
  EXPECT_EQ(std::string(state()->getClass()->name()), "tempra.states.StoryMenuState");
  EXPECT_TRUE(tempra::states::StoryMenuState::weekCompleted->get(Dynamic("week1")).isTrue());
  // Loads the scores back from the save, so the checks below see what was stored and not just what
  // is in memory.
  Highscore::load();
  EXPECT_EQ(Highscore::getWeekScore("week1", 1), 600);
  EXPECT_NEAR(Highscore::getWeekRating("week1", 1), 75, 1e-6);
  EXPECT_EQ(Highscore::getScore("Moonlit Duet", 1), 300);
  // Completion has to be in the save data as well as in the menu's map, or it would be lost when
  // the game is closed.
  const Dynamic saved = flixel::FlxG::save->data->get(runtime::Symbol("weekCompleted"));
  ASSERT_TRUE(saved.as<runtime::StringMap>());
  EXPECT_TRUE(saved.as<runtime::StringMap>()->get(Dynamic("week1")).isTrue());
}

TEST_F(StoryWeekTest, PracticeStoresOnlySongScores) {
  using tempra::data::Highscore;
  // The setting has to be there before playWeek(), because the states read it as they are set up.
  ClientPrefs::gameplaySettings->set(Dynamic("practice"), Dynamic(true));
  playWeek();
  EXPECT_FALSE(tempra::states::StoryMenuState::weekCompleted->get(Dynamic("week1")).isTrue());
  Highscore::load();
  // A week that was not stored reads as 0, while the first song's own score of 100 was kept.
  EXPECT_EQ(Highscore::getWeekScore("week1", 1), 0);
  EXPECT_EQ(Highscore::getScore("Spark Step", 1), 100);
}

TEST_F(StoryWeekTest, AnInvalidScoreStoresNothingButCompletesTheWeek) {
  using tempra::data::Highscore;
  // Each chart of the week is marked as made in the editor.
  validScore_ = false;
  playWeek();
  // Completing the week does not depend on valid scores; the flag holds back the song and week
  // scores alone.
  EXPECT_TRUE(tempra::states::StoryMenuState::weekCompleted->get(Dynamic("week1")).isTrue());
  Highscore::load();
  EXPECT_EQ(Highscore::getWeekScore("week1", 1), 0);
  EXPECT_EQ(Highscore::getScore("Spark Step", 1), 0);
}

TEST_F(StoryWeekTest, TheLastSongCinderfallLeadsToTheCredits) {
  // The name is replaced just before the last song ends, and by itself it sends the player to the
  // credits and not to the story menu.
  playWeek("Cinderfall");
  EXPECT_EQ(std::string(state()->getClass()->name()), "tempra.states.ZindleCredits");
}

TEST_F(StoryWeekTest, AWeekWithoutAFileWarnsAndRecordsNothing) {
  // Cleared after the set-up has filled it, so that week 0 has no entry to be recorded under. The
  // songs still play, since the playlist does not come from this list.
  tempra::data::WeekData::weeksList.clear();
  playWeek();
  EXPECT_TRUE(tempra::states::StoryMenuState::weekCompleted->entries.empty());
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.find("has no week file") != std::string::npos; }));
}

}  // namespace

namespace {

// Escape is one of the default pause keys.
TEST_F(PlayStateFlowTest, ThePauseKeyOpensThePauseOverlayOnceTheCountdownRuns) {
  struct Case {
    bool counting, stopped;
    bool opens;
  };
  // The overlay opens when the countdown has started and no script objects. The second case has no
  // countdown, and in the third a script answers the hook with a stop.
  const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const Case& c : cases) {
    auto watcher = host("watcher");
    if (c.stopped) watcher->results["onPause"] = tempra::data::scripts::Globals::Function_Stop;
    PlayState* s = playWith({watcher});
    ASSERT_NE(s, nullptr) << shownReport();
    // The set-up has already started the countdown, so the flag is overwritten by hand to get the
    // state before it.
    s->startedCountdown = c.counting;
    keyDown(27);
    frame();
    keyUp(27);
    frame();
    EXPECT_EQ(s->paused, c.opens) << c.counting << c.stopped;
    EXPECT_EQ(dynamic_cast<tempra::states::substates::ZindlePause*>(s->subState.get()) != nullptr, c.opens)
        << c.counting << c.stopped;
    // A script is asked whenever the countdown runs, even if it then refuses. Without a countdown
    // the key is dropped before any hook is called.
    EXPECT_EQ(heard("watcher", {"onPause"}).size(), c.counting ? 1u : 0u);
    // The log belongs to the fixture and outlasts a case, so it is emptied to keep this case's
    // onPause out of the next count.
    log.clear();
    game = nullptr;
  }
}

}  // namespace
