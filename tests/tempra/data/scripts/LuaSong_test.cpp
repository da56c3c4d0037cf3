// The Lua functions that steer the song in play, as scripts call them: a
// chart loaded or refused, the song ended, restarted or left for a menu,
// chart events and videos, the counters and health, the characters and the
// cameras, on a gameplay state that is the current screen of a game on a
// fake clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Anon.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "support/ClipWriter.h"
#include "tempra/Paths.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/video/TempraVideoSprite.h"
#include "tempra/states/FreeplayState.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/StoryMenuState.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using flixel::util::typeLimit::NextState;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::Conductor;
using tempra::data::scripts::TempraLua;
using tempra::states::PlayState;

// Small Lua chunks act on a live PlayState, and the tests read the effect from its fields, from
// the traced messages, or from a second script that listens for what the hosts are told. A switch
// of screen is not carried out; requested() looks at what the game was asked to show next. Much of
// the state involved is static, so SetUp saves it and sets a known start, and TearDown puts it
// back. The chart here, at 120 bpm without notes, is that start; other charts carry other tempos
// so that the bpm tells which one was loaded.
constexpr const char* kTiny = R"({"song": "Tiny", "bpm": 120, "speed": 1, "notes": []})";

// Tells the test every health it is told.
struct TellingHUD : tempra::huds::BaseHUD {
  // Kept as a list, so a test sees the order and number of the calls as well as the last value.
  std::vector<double> told;
  void onHealthChange(double value) override { told.push_back(value); }
};

class LuaSongTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    // The values must stand in the order of Saved's members. Five of them are bools, so two that
    // changed places would still compile and be restored into each other's flags.
    saved_ = {PlayState::storyDifficulty,
              PlayState::isStoryMode,
              PlayState::changedDifficulty,
              PlayState::chartingMode,
              FlxTransitionableState::skipNextTransIn,
              FlxTransitionableState::skipNextTransOut};
    position_ = Conductor::songPosition;
    // With both flags off, a test that wants a switch without a departure has to ask for it.
    FlxTransitionableState::skipNextTransIn = false;
    FlxTransitionableState::skipNextTransOut = false;
    PlayState::storyDifficulty = 1;
    PlayState::isStoryMode = false;
    chart(kTiny, 2);
  }
  void TearDown() override {
    // Releases the screen requested() built while the base fixture is still up; otherwise it would
    // live on until the fixture object itself is destroyed.
    made_ = nullptr;
    PlayState::storyDifficulty = saved_.difficulty;
    PlayState::isStoryMode = saved_.story;
    PlayState::changedDifficulty = saved_.changed;
    PlayState::chartingMode = saved_.charting;
    FlxTransitionableState::skipNextTransIn = saved_.skipIn;
    FlxTransitionableState::skipNextTransOut = saved_.skipOut;
    Conductor::songPosition = position_;
    LuaGameTest::TearDown();
  }

  // Runs a chunk in a script of its own, debug messages on; its result
  // comes back.
  Dynamic run(const std::string& chunk) {
    auto host =
        start("scripts/chunk" + std::to_string(++chunks_) + ".lua", "function chunk()\n" + chunk + "\nend");
    // Set between loading and calling: the script exists by now, but the chunk's body has not run,
    // so its debug messages are traced.
    host->set("luaDebugMode", Dynamic(true));
    return host->call("chunk");
  }

  // The instrumental of the tiny song playing as the music, at full volume.
  flixel::sound::FlxSound* playMusic() {
    // The returned pointer is borrowed from FlxG::sound. A test that makes the game play other
    // music must read FlxG::sound->music again.
    FlxG::sound->playMusic(Dynamic(tempra::Paths::inst("Tiny")));
    return FlxG::sound->music.get();
  }
  // The vocals: one voice of the same sound, playing.
  flixel::sound::FlxSound* playVocals() {
    // The local reference ends with the method and the group keeps the voice, so the returned
    // pointer is good only as long as play->vocals is not replaced.
    play->vocals = runtime::make<tempra::backend::VocalGroup>();
    auto voice = runtime::make<flixel::sound::FlxSound>();
    voice->loadEmbedded(Dynamic(tempra::Paths::inst("Tiny")));
    play->vocals->add(voice.get());
    voice->play();
    return voice.get();
  }
  // A chart file of the tiny song at that difficulty suffix ("", "-hard").
  void writeChart(const std::string& suffix, double bpm) {
    // The suffix "-hard" gives assets/songs/tiny/tiny-hard.json. A bpm of 150 is written as
    // 150.000000, which JSON reads as the same number. The chart sits inside an outer "song"
    // object, unlike the bare one in kTiny.
    write("assets/songs/tiny/tiny" + suffix + ".json",
          R"({"song": {"song": "Tiny", "bpm": )" + std::to_string(bpm) + R"(, "speed": 1, "notes": []}})");
  }
  static double chartBpm() { return runtime::Reflect::field(PlayState::SONG, "bpm").asFloat(); }

  // The screen a switch was asked for, made when it is asked by a maker;
  // null when none was.
  flixel::FlxState* requested() {
    // Only looked at, not taken, so the request stays pending and the current screen does not
    // change.
    const NextState& next = FlxG::game->_nextState;
    if (!next) return nullptr;
    if (next.state()) return next.state();
    // A maker builds a new screen on each call, so made_ owns the result. The pointer from an
    // earlier call of that kind dies with the next one.
    made_ = NextState::createInstance(next);
    return made_.get();
  }

  // The three character groups, each at its own place.
  void groups() {
    // No two groups share an x or a y, so a single coordinate is enough to tell which group a name
    // picked.
    play->boyfriendGroup = runtime::make<flixel::group::FlxTypedSpriteGroup>(700, 70);
    play->dadGroup = runtime::make<flixel::group::FlxTypedSpriteGroup>(100, 10);
    play->gfGroup = runtime::make<flixel::group::FlxTypedSpriteGroup>(400, 40);
  }

 private:
  struct Saved {
    int32_t difficulty = 0;
    bool story = false, changed = false, charting = false, skipIn = false, skipOut = false;
  } saved_;
  double position_ = 0;
  // Owns the screen built by requested(), so that callers can use the raw pointer until TearDown.
  Ref<flixel::FlxState> made_;
  int chunks_ = 0;
};

// ---- song flow ----

TEST_F(LuaSongTest, LoadSongReadsTheChartAndSwitchesToANewSongWithEverythingSilenced) {
  // Difficulty 2 reads the "-hard" file and 0 the "-easy" one; their tempos of 150 and 90 show
  // which was read.
  writeChart("-hard", 150);
  writeChart("-easy", 90);
  PlayState::storyDifficulty = 2;
  auto* music = playMusic();
  auto* voice = playVocals();
  // Set to true first, so that finding it false afterwards is the work of loadSong.
  play->persistentUpdate = true;
  // The switch happens at once, with no departure to wait for.
  FlxTransitionableState::skipNextTransOut = true;
  EXPECT_TRUE(run("loadSong()").asInt() == 0);
  EXPECT_EQ(chartBpm(), 150) << "the current song at the current difficulty";
  EXPECT_EQ(PlayState::storyDifficulty, 2);
  EXPECT_FALSE(play->persistentUpdate);
  // A cast of null gives null, so the assertion below fails both when no switch was asked for and
  // when it leads to another kind of screen.
  auto* next = dynamic_cast<PlayState*>(requested());
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, play.get()) << "a new gameplay state";
  EXPECT_FALSE(music->get_playing());
  EXPECT_EQ(music->get_volume(), 0);
  EXPECT_FALSE(voice->get_playing());
  EXPECT_EQ(play->vocals->get_volume(), 0);
  EXPECT_TRUE(FlxG::get_state() == play.get()) << "the switch waits for the next step";

  // The first departure used the flag up, so it must be set again.
  FlxTransitionableState::skipNextTransOut = true;
  run("loadSong('Tiny', 0)");
  // Arguments win over the current song and difficulty, and the difficulty given becomes the
  // current one.
  EXPECT_EQ(chartBpm(), 90);
  EXPECT_EQ(PlayState::storyDifficulty, 0);
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaSongTest, AChartThatDoesNotLoadIsTheScriptsErrorAndChangesNothing) {
  auto* music = playMusic();
  const Dynamic before = PlayState::SONG;
  // With the departure skipped, a switch would be asked for at once. Without this, requested()
  // could be null merely because the departure was still playing.
  FlxTransitionableState::skipNextTransOut = true;
  run("loadSong('nope', 1)");
  EXPECT_EQ(traced("ERROR: "), 1u);
  EXPECT_EQ(tracedContaining("CALLBACK ERROR! Could not load the chart"), 1u);
  // What a successful load changes must be untouched: chart, difficulty, music and the pending
  // screen. The chart therefore has to be read before any of it is altered.
  EXPECT_TRUE(PlayState::SONG == before);
  EXPECT_EQ(PlayState::storyDifficulty, 1);
  EXPECT_TRUE(music->get_playing());
  EXPECT_EQ(music->get_volume(), 1);
  EXPECT_EQ(requested(), nullptr);
}

// Names that would reach a real file if taken as paths: each is refused
// before the disk is asked, and nothing of what the file holds is used.
TEST_F(LuaSongTest, SongAndVideoNamesNeverLeaveTheContentRoot) {
  // A valid chart in a place that "x/../../tiny" reaches when followed from assets/songs. Its 200
  // bpm differs from the current 120, so using it would replace the song.
  write("assets/tiny.json", R"({"song": {"song": "Tiny", "bpm": 200, "speed": 1, "notes": []}})");
  write("assets/secret.mp4", "not a video");
  write("assets/videos/clip.mp4", "not a video");
  // Without the extension, because startVideo takes names without it: 'clip' means clip.mp4. The
  // file does exist, so a refusal is not just a missing file.
  const std::string absolute = (fs::path(root) / "assets/videos/clip").string();
  const Dynamic before = PlayState::SONG;
  const struct {
    std::string chunk;
    // The two functions refuse differently: loadSong raises an error in the script, startVideo
    // only leaves a debug message.
    bool songError;
  } cases[] = {
      {"loadSong('x/../../tiny', 1)", true},
      {"loadSong('" + (fs::path(root) / "assets/tiny").string() + "', 1)", true},
      {"startVideo('../secret')", false},
      {"startVideo('" + absolute + "')", false},
  };
  for (const auto& c : cases) {
    // Cleared for each case, or the counts below would add up over the loop.
    traces.clear();
    run(c.chunk);
    EXPECT_TRUE(PlayState::SONG == before) << c.chunk;
    EXPECT_EQ(tracedContaining("CALLBACK ERROR! "), c.songError ? 1u : 0u) << c.chunk;
    if (!c.songError) {
      EXPECT_EQ(traced("Video file not found: "), 1u) << c.chunk;
    }
    EXPECT_FALSE(play->inCutscene) << c.chunk;
  }
  EXPECT_EQ(requested(), nullptr);
}

TEST_F(LuaSongTest, AMissingVideoIsADebugMessageAndStartsNoCountdown) {
  run("startVideo('missing')");
  EXPECT_EQ(traced("Video file not found: missing"), 1u);
  // A refused video must leave the song as it was: no countdown running, no timer made and no
  // cutscene begun.
  EXPECT_FALSE(play->startedCountdown);
  EXPECT_FALSE(play->startTimer);
  EXPECT_FALSE(play->inCutscene);

  traces.clear();
  // Started without run(), so debug mode is not switched on for this script.
  auto quiet = start("scripts/quiet.lua", "function go() startVideo('missing') end");
  quiet->call("go");
  EXPECT_EQ(traced("Video file not found: "), 0u) << "only in debug mode";
}

TEST_F(LuaSongTest, AVideoOfTheGamesPlaysAsTheCutscene) {
  // Where libvlc cannot start, the test is skipped and not failed, as that says nothing about the
  // Lua function.
  if (!tempra::objects::video::TempraVideoSprite::init()) GTEST_SKIP() << "libvlc cannot start here";
  // A real clip, unlike the text files used for the refused names, since this one is to be opened
  // and played.
  testsupport::Clip().write(root + "/assets/videos/clip.mp4");
  run("startVideo('clip')");
  EXPECT_TRUE(play->inCutscene);
  EXPECT_EQ(traced("Video file not found: "), 0u);
}

TEST_F(LuaSongTest, EndSongKillsTheNotesBeforeTheSongEnds) {
  // A note the player still owes would cost health at the end; killed
  // first, it costs nothing.
  play->songLength = 10000;
  auto owed = note(500, 0);
  owed->mustPress = true;
  // Notes wait in two places: unspawnNotes holds those not yet on screen, notes those in play. One
  // is put in each, because endSong has to empty both.
  play->unspawnNotes->items.emplace_back(owed);
  play->notes = runtime::make<flixel::group::FlxTypedGroup>();
  auto live = note(600, 1);
  live->mustPress = true;
  play->notes->add(live.get());
  auto listener = start("scripts/listener.lua", "ended = false\nfunction onEndSong() ended = true end");
  EXPECT_EQ(run("return endSong()").toString(), "true");
  EXPECT_TRUE(play->unspawnNotes->items.empty());
  EXPECT_TRUE(play->notes->members.empty());
  // The local reference keeps the note readable after its group has let go of it.
  EXPECT_FALSE(live->alive);
  // Still the starting health, so neither note was counted as missed.
  EXPECT_EQ(play->health, 1);
  EXPECT_TRUE(play->endingSong);
  EXPECT_EQ(listener->get("ended").toString(), "true");
}

TEST_F(LuaSongTest, RestartSongStartsTheSongOverAsThePauseMenuDoes) {
  auto* music = playMusic();
  // A restart builds the new screen from the maker the current one carries. The play state here
  // was not created by a switch, so it is given one by hand.
  play->_constructor = NextState::of<PlayState>();
  play->persistentUpdate = true;
  EXPECT_EQ(run("return restartSong(true)").toString(), "true");
  EXPECT_TRUE(play->paused);
  EXPECT_FALSE(play->persistentUpdate);
  EXPECT_EQ(music->get_volume(), 0);
  auto* next = dynamic_cast<PlayState*>(requested());
  ASSERT_NE(next, nullptr) << "skipped transition: the same screen anew, at once";
  EXPECT_NE(next, play.get());
  EXPECT_FALSE(FlxTransitionableState::skipNextTransOut) << "the departure used it";
  // Unlike exitSong(true), which leaves the in-flag set for the menu, a skipped restart leaves
  // neither flag behind.
  EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
}

TEST_F(LuaSongTest, RestartSongWithTheTransitionWaitsForTheDeparture) {
  playMusic();
  play->_constructor = NextState::of<PlayState>();
  EXPECT_EQ(run("return restartSong()").toString(), "true");
  // The song is paused at once even though the new screen is not yet asked for.
  EXPECT_TRUE(play->paused);
  EXPECT_EQ(requested(), nullptr) << "the departure plays first";
  EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
}

TEST_F(LuaSongTest, ExitSongLeavesForTheMenuOfTheRunWithTheMenuMusic) {
  // Checked first, since the menu theme below is a copy of this song's file and exitSong needs
  // something it can play.
  auto* tiny = tempra::Paths::inst("Tiny").get();
  ASSERT_NE(tiny, nullptr);
  const fs::path theme = fs::path(root) / "assets/shared/music/menuTheme.ogg";
  fs::create_directories(theme.parent_path());
  fs::copy_file(fs::path(root) / "assets/songs/tiny/Inst.ogg", theme);

  const struct {
    const char* chunk;
    bool story, skip;
  } cases[] = {
      {"return exitSong(true)", false, true},
      {"return exitSong(true)", true, true},
      {"return exitSong()", false, false},
  };
  for (const auto& c : cases) {
    // Each round undoes what the last one left. After the second case the in-flag is still set,
    // transitioning is true and the story menu is still pending; the third case would find that
    // menu and fail its null check.
    FlxTransitionableState::skipNextTransIn = false;
    FlxTransitionableState::skipNextTransOut = false;
    FlxG::game->_nextState = NextState();
    PlayState::isStoryMode = c.story;
    // Both are set to true so that the checks at the end show exitSong clearing them.
    PlayState::changedDifficulty = true;
    PlayState::chartingMode = true;
    play->transitioning = false;
    auto* music = playMusic();
    // Ten seconds long, so it cannot have finished by itself when exitSong is called.
    auto fade = flixel::tweens::FlxTween::num(0, 1, 10, Dynamic(), {});
    music->fadeTween = fade;

    EXPECT_EQ(run(c.chunk).toString(), "true") << c.chunk;
    EXPECT_FALSE(fade->active) << "the music's fade is cancelled";
    // Both flags were set: the departure used the out-flag at once (so the
    // switch is already asked for) and the in-flag waits for the menu.
    EXPECT_EQ(FlxTransitionableState::skipNextTransIn, c.skip) << c.chunk;
    flixel::FlxState* next = requested();
    if (c.skip) {
      ASSERT_NE(next, nullptr) << c.chunk;
      EXPECT_EQ(dynamic_cast<tempra::states::StoryMenuState*>(next) != nullptr, c.story) << c.chunk;
      EXPECT_EQ(dynamic_cast<tempra::states::FreeplayState*>(next) != nullptr, !c.story) << c.chunk;
    } else {
      EXPECT_EQ(next, nullptr) << "the departure plays first";
      EXPECT_FALSE(FlxTransitionableState::skipNextTransOut);
    }
    // From here on the checks hold for all three cases: the music and the flags change at once,
    // even when the departure still has to play.
    ASSERT_NE(FlxG::sound->music, nullptr);
    EXPECT_EQ(FlxG::sound->music->data(), tempra::Paths::music("menuTheme")->data);
    EXPECT_TRUE(FlxG::sound->music->looped);
    EXPECT_FALSE(PlayState::changedDifficulty);
    EXPECT_FALSE(PlayState::chartingMode);
    EXPECT_TRUE(play->transitioning);
  }
}

TEST_F(LuaSongTest, TriggerEventRunsTheEventAtOnceWithItsValuesAsTexts) {
  // In Lua, joining nil to a string is an error, so this handler only works because the missing
  // value arrives as the text "null".
  auto listener = start("scripts/events.lua",
                        "heard = ''\nfunction onEvent(n, a, b) heard = n .. '|' .. a .. '|' .. b end");
  const double zoom = game->zoom, hudZoom = hud->zoom;
  run("triggerEvent('Add Camera Zoom', 0.1, nil)");
  EXPECT_EQ(listener->get("heard").toString(), "Add Camera Zoom|0.1|null");
  EXPECT_NEAR(game->zoom, zoom + 0.1, 1e-9);
  EXPECT_NEAR(hud->zoom, hudZoom + 0.03, 1e-9) << "\"null\" is no number: the event's own amount";
}

TEST_F(LuaSongTest, TheSongPositionIsTheClocks) {
  // 1234.5 has an exact binary form, so the value can be compared without a tolerance.
  Conductor::songPosition = 1234.5;
  EXPECT_EQ(run("return getSongPosition()").asFloat(), 1234.5);
}

// ---- score, rating and health ----

TEST_F(LuaSongTest, CountersChangeAtOnceAndEveryScriptHearsTheNewRating) {
  // The script asks for nothing itself; the score, misses and hits read from it below are globals
  // its host was given when the counters changed.
  auto listener = start("scripts/listener.lua", "x = 1");
  // Not zero, so that setMisses() without an argument can be seen to reset it.
  play->songMisses = 7;
  EXPECT_EQ(run("addScore(100); return getScore()").asInt(), 100);
  EXPECT_EQ(listener->get("score").asInt(), 100);
  run("setMisses()");
  EXPECT_EQ(play->songMisses, 0);
  EXPECT_EQ(listener->get("misses").asInt(), 0);
  run("addHits(3); addHits(2)");
  EXPECT_EQ(listener->get("hits").asInt(), 5);
  EXPECT_EQ(run("return getHits()").asInt(), 5);
  // Hits are set to 9, misses go from 0 to 4, and the score is replaced by -20; a negative score
  // is kept as it is.
  run("setHits(9); addMisses(4); setScore(-20)");
  EXPECT_EQ(run("return getHits() .. ' ' .. getMisses() .. ' ' .. getScore()").toString(), "9 4 -20");
  EXPECT_EQ(listener->get("score").asInt(), -20);

  run("setScore(2147483647); addScore(1)");
  EXPECT_EQ(play->songScore, INT32_MIN) << "the sum wraps at 32 bits";
  // The same wrap downwards: one below -2147483648 comes out as 2147483647.
  run("setMisses(-2147483648); addMisses(-1)");
  EXPECT_EQ(play->songMisses, INT32_MAX);
}

TEST_F(LuaSongTest, RatingSettersAssignWithoutWorkingTheRatingOut) {
  auto listener = start("scripts/listener.lua", "x = 1");
  // The counter functions pass the new rating on to the hosts, but these three only fill the
  // fields. The listener therefore keeps its first values, an empty name and 0.
  run("setRatingName('Great'); setRatingFC('SFC'); setRatingPercent(0.75)");
  EXPECT_EQ(play->ratingName, "Great");
  EXPECT_EQ(play->ratingFC, std::optional<std::string>("SFC"));
  EXPECT_EQ(play->ratingPercent, 0.75);
  EXPECT_EQ(listener->get("ratingName").toString(), "") << "no host heard of it";
  EXPECT_EQ(listener->get("rating").asFloat(), 0);
}

TEST_F(LuaSongTest, HealthGoesThroughItsSetterUnclamped) {
  auto display = runtime::make<TellingHUD>(play.get());
  // The setter reports to whatever HUD is installed here, so it must be in place before the first
  // change.
  play->playHUD = display;
  run("setHealth(5); addHealth(-1)");
  EXPECT_EQ(play->health, 4);
  // First 5, then 5 - 1 = 4: one report for each change, with the new total and not the
  // difference.
  EXPECT_EQ(display->told, (std::vector<double>{5, 4}));
  // Without an argument addHealth adds 0.
  EXPECT_EQ(run("addHealth(); return getHealth()").asFloat(), 4);
  run("setHealth(-3)");
  // Neither 5 nor -3 is pulled back into a range, and a value below zero can still be read
  // afterwards.
  EXPECT_EQ(play->health, -3);
}

// ---- characters ----

TEST_F(LuaSongTest, CharacterNamesPickTheirGroupInAnyCase) {
  // Case is ignored but the whole name must match: 'Dadd' gives 700 and 70, the player's place,
  // just as nil does.
  groups();
  const struct {
    const char* type;
    double x, y;
  } cases[] = {
      {"'OPPONENT'", 100, 10}, {"'dad'", 100, 10},  {"'Girlfriend'", 400, 40}, {"'gf'", 400, 40},
      {"'bf'", 700, 70},       {"'Dadd'", 700, 70}, {"nil", 700, 70},
  };
  for (const auto& c : cases) {
    const std::string read =
        "return getCharacterX(" + std::string(c.type) + ") .. ' ' .. getCharacterY(" + c.type + ")";
    const std::string expected = runtime::Dynamic(c.x).toString() + " " + runtime::Dynamic(c.y).toString();
    EXPECT_EQ(run(read).toString(), expected) << c.type;
  }
  // Setters pick the group by the same rule, so 'someone' moves the player. A different number for
  // each call shows that no two reached the same group.
  run("setCharacterX('GF', 11); setCharacterY('opponent', 22); setCharacterY('someone', 33)");
  EXPECT_EQ(play->gfGroup->x, 11);
  EXPECT_EQ(play->dadGroup->y, 22);
  EXPECT_EQ(play->boyfriendGroup->y, 33);
}

TEST_F(LuaSongTest, CharactersPlayOnlyAnimationsTheyHave) {
  // Offsets are what a character file gives for each of its animations;
  // the player's file gave none for its "singUP".
  play->dad->addOffset("singLEFT", 0, 0);
  play->gf->addOffset("cheer", 0, 0);
  play->boyfriend->addOffset("hey", 0, 0);
  play->dad->playAnim("idle");
  // A known animation to start from, so that a refused request shows as "idle" still playing.
  play->boyfriend->playAnim("idle");
  run("characterPlayAnim('dad', 'singLEFT')");
  EXPECT_EQ(playing(*play->dad), "singLEFT");
  // The first name has no offset on the player, and passing true as third argument does not get
  // round that; "singUP" is refused for the same reason.
  run("characterPlayAnim('BF', 'nothingLikeIt', true); characterPlayAnim('boyfriend', 'singUP')");
  EXPECT_EQ(playing(*play->boyfriend), "idle");
  run("characterPlayAnim('someone', 'hey')");
  EXPECT_EQ(playing(*play->boyfriend), "hey") << "any other name is the player";
  // Back to "idle", or the "hey" just played would hide the result of the last request below.
  play->boyfriend->playAnim("idle");
  run("characterPlayAnim('Girlfriend', 'cheer')");
  EXPECT_EQ(playing(*play->gf), "cheer");
  play->gf = nullptr;
  // "hey" is chosen because the player has it: if the request fell back to him, he would leave
  // "idle".
  run("characterPlayAnim('gf', 'hey')");
  EXPECT_EQ(playing(*play->boyfriend), "idle") << "without a girlfriend nobody plays it";
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaSongTest, CharactersArePreloadedIntoTheSlotTheirTypeNames) {
  groups();
  figure("x");
  const struct {
    const char* chunk;
    // Plain pointers into the play state's own maps, good as long as play is not replaced during
    // the test.
    runtime::StringMap* map;
  } cases[] = {
      {"addCharacterToList('x', 'girlfriend')", play->gfMap.get()},
      {"addCharacterToList('x', 'DAD')", play->dadMap.get()},
      {"addCharacterToList('x', 'someone')", play->boyfriendMap.get()},
  };
  // The same name goes to three slots in turn, so having it in one slot does not stop it from
  // being added to the next.
  for (const auto& c : cases) {
    run(c.chunk);
    EXPECT_TRUE(c.map->exists(Dynamic("x"))) << c.chunk;
  }
  EXPECT_EQ(traced("ERROR: "), 0u);
}

// ---- cameras ----

TEST_F(LuaSongTest, OnlyTheExactNameDadAimsAtTheOpponent) {
  auto listener = start("scripts/listener.lua", "x = 1");
  // The result tells whether the opponent was the target; whosTurn in the listener tells where the
  // camera went. Unlike the character functions, this one minds the case.
  EXPECT_EQ(run("return cameraSetTarget('dad')").toString(), "true");
  EXPECT_EQ(listener->get("whosTurn").toString(), "dad");
  EXPECT_EQ(run("return cameraSetTarget('DAD')").toString(), "false");
  EXPECT_EQ(listener->get("whosTurn").toString(), "boyfriend") << "moved all the same, to the player";
}

TEST_F(LuaSongTest, CamerasShakeFlashAndFadeByName) {
  // Made here so that the name 'other' has a camera to reach.
  play->camOther = runtime::make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
  run("cameraShake('hud', 0.05, 0.5)");
  EXPECT_EQ(hud->_fxShakeIntensity, 0.05);
  EXPECT_EQ(hud->_fxShakeDuration, 0.5);
  // The game camera stays still, so the shake went to the named camera alone.
  EXPECT_EQ(game->_fxShakeDuration, 0);

  run("cameraFlash('game', 'FF0000', 1, false)");
  EXPECT_EQ(game->_fxFlashColor, 0xFFFF0000u) << "six digits: opaque";
  EXPECT_EQ(game->_fxFlashDuration, 1);
  run("cameraFlash('other', '0x00FF0000', 2, true)");
  EXPECT_EQ(play->camOther->_fxFlashColor, 0x00FF0000u) << "\"0x\" and its own alpha, 0";

  // 'camHUD' picks the same camera as 'hud' did above.
  run("cameraFade('camHUD', '00FF00', 0.5, false)");
  EXPECT_EQ(hud->_fxFadeColor, 0xFF00FF00u);
  EXPECT_EQ(hud->_fxFadeDuration, 0.5);
  EXPECT_FALSE(hud->_fxFadeIn) << "out, never in";
  // A limit and not an exact zero, which leaves room for a fade that starts just above clear.
  EXPECT_LT(hud->_fxFadeAlpha, 0.001) << "from clear towards the colour";
}

// ---- without a song ----

TEST_F(LuaSongTest, WithoutARunningSongEachFunctionGivesItsEmptyResult) {
  // In Lua a boolean cannot be joined to a string, hence tostring() around those results; the
  // numbers join as they are.
  auto host = start("scripts/menu.lua", R"(
    function go()
      return tostring(endSong()) .. ' ' .. tostring(exitSong(true)) .. ' ' .. tostring(restartSong()) .. ' ' ..
        getScore() .. ' ' .. getHealth() .. ' ' .. getCharacterX('dad') .. ' ' .. tostring(cameraSetTarget('dad'))
    end
    function change()
      loadSong(); addScore(5); setHealth(2); startCountdown(); triggerEvent('Add Camera Zoom', 1, 1)
      cameraFlash('game', 'FF0000', 1); startVideo('missing'); characterPlayAnim('dad', 'singLEFT')
    end
  )");
  // Called after the script has started, so the script outlives the song and its functions are
  // called with none running.
  leave();
  EXPECT_EQ(host->call("go").toString(), "false false false 0 0 0 false");
  host->call("change");
  // The fixture still holds the old play state, so it can be checked that no call reached it: the
  // score was not raised by 5 and the health is 1, not 2.
  EXPECT_EQ(play->songScore, 0);
  EXPECT_EQ(play->health, 1);
  EXPECT_EQ(game->_fxFlashDuration, 0);
  EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
  // The calls do nothing quietly; none of them raises an error in the script.
  EXPECT_EQ(traced("ERROR: "), 0u);
}

}  // namespace
