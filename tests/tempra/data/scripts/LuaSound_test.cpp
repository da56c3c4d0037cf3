// The music and the tagged sounds of Lua scripts, played for real on the
// audio device (the silent null backend where there is no sound hardware:
// positions still advance in real time): tags, pauses, seeks, fades, the
// music behind an empty tag, and the report of a tagged sound that ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/sound/SoundTestFixture.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/audio/AudioDevice.h"
#include "runtime/Map.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/LuaGameFixture.h"

namespace {

using flixel::FlxG;
using flixel::sound::FlxSound;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::TempraLua;

// Runs short Lua chunks against the game's sound functions and then checks the native sound
// objects behind their tags. SetUp writes generated tones under the names the scripts ask for, run
// starts a chunk in a script of its own, and sound looks a tag up in the map that playSound fills.
// Two clocks matter: pump moves the sound service in real time, which positions and endings need,
// while the fade checks move the game on with advance. Tests hold a Ref to a sound when they must
// look at it after its tag is gone.
class LuaSoundTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    // The skip returns from SetUp before the tones are written; the test body is then not run, but
    // TearDown still is.
    if (!platform::audio::AudioDevice::instance().available()) GTEST_SKIP() << "no audio device at all";
    // At 0.1 s the short tone ends well inside the one second pumpUntil allows. The 5 s tones
    // outlast that wait, so they stop only when something stops them.
    tone("sounds/short", 0.1);
    tone("sounds/long", 5);
    tone("sounds/other", 5);
    tone("music/song", 5);
  }
  void TearDown() override {
    // Sounds are stopped while the fixture still stands, before the base class takes it down. The
    // cast gives null for an empty slot as well as for a member that is no sound, so both are
    // passed over.
    for (const auto& member : FlxG::sound->list->members)
      if (auto* s = dynamic_cast<FlxSound*>(member.get())) s->stop();
    if (FlxG::sound->music) FlxG::sound->music->stop();
    LuaGameTest::TearDown();
  }

  // The name is a path without its ending, such as "sounds/long", which scripts then play as
  // 'long'. The string is built from iterators, so zero bytes in the audio are kept.
  void tone(const std::string& name, double seconds) {
    const std::vector<uint8_t> bytes = sound_test::tone(seconds);
    write("assets/shared/" + name + ".ogg", std::string(bytes.begin(), bytes.end()));
  }
  // The counter gives each chunk a new file name, and wrapping it in a function lets a "return" in
  // the chunk come back as the result. Debug mode is set between loading and calling, so it holds
  // while the chunk runs.
  Dynamic run(const std::string& chunk, bool debug = true) {
    auto host =
        start("scripts/chunk" + std::to_string(++chunks_) + ".lua", "function chunk()\n" + chunk + "\nend");
    host->set("luaDebugMode", Dynamic(debug));
    return host->call("chunk");
  }
  // Null when nothing is kept under the tag. The pointer owns nothing.
  FlxSound* sound(const std::string& tag) const {
    return play->modchartSounds->get(Dynamic(tag)).as<FlxSound>();
  }
  static int playingSounds() {
    int count = 0;
    for (const auto& member : FlxG::sound->list->members)
      if (auto* s = dynamic_cast<FlxSound*>(member.get()); s && s->get_playing()) ++count;
    return count;
  }
  // The sound service's frames in real time, as the game loop runs them.
  static void pump(double ms) {
    // One frame is 5 ms of game time followed by a 5 ms sleep, so pump(100) makes 20 updates. The
    // sleep is needed because the device plays on its own clock.
    for (double t = 0; t < ms; t += 5) {
      FlxG::sound->update(0.005);
      sound_test::sleepMs(5);
    }
  }
  // Frames until `done` holds, at most a second of them.
  template <class F>
  static bool pumpUntil(F done) {
    // The condition is asked before each frame and once more at the end, so it must be free of
    // side effects. 200 rounds of one 5 ms frame make the second.
    for (int i = 0; i < 200 && !done(); ++i) pump(5);
    return done();
  }
  static FlxSound::Data asset(const std::string& name) { return tempra::Paths::sound(name)->data; }

 private:
  int chunks_ = 0;
};

TEST_F(LuaSoundTest, TagsLoseTheirDotsAndOneCharacterTagsAreOutOfReach) {
  // The tag is stored without its dot, as "hitsfx", while stopSound looks for the text exactly as
  // given.
  run("playSound('long', 1, 'hit.sfx')");
  const Ref<FlxSound> hit(sound("hitsfx"));
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit->get_playing());
  EXPECT_EQ(sound("hit.sfx"), nullptr);
  run("stopSound('hit.sfx')");
  EXPECT_TRUE(hit->get_playing()) << "compared exactly: the dotted tag finds nothing";
  run("stopSound('hitsfx')");
  EXPECT_FALSE(hit->get_playing());
  EXPECT_EQ(sound("hitsfx"), nullptr);

  run("playSound('long', 1, 'h')");
  const Ref<FlxSound> one(sound("h"));
  ASSERT_TRUE(one) << "kept under its one character";
  run("pauseSound('h'); stopSound('h')");
  EXPECT_TRUE(one->get_playing());
  EXPECT_EQ(sound("h"), one.get());
  // Paused from here because pauseSound has just been shown not to reach a one-character tag;
  // otherwise resumeSound would have nothing to resume and the check would prove nothing.
  one->pause();
  run("resumeSound('h')");
  EXPECT_FALSE(one->get_playing());
  EXPECT_TRUE(one->get_paused());

  run("playSound('long')");
  // The first sound was stopped and 'h' is paused, so the one playing is the untagged sound, and
  // the one map entry is 'h'.
  EXPECT_EQ(playingSounds(), 1) << "an untagged sound plays, kept nowhere";
  EXPECT_EQ(play->modchartSounds->entries.size(), 1u);
}

TEST_F(LuaSoundTest, ASecondSoundUnderAPlayingTagStopsAndReplacesTheFirst) {
  run("playSound('long', 1, 'a')");
  ASSERT_NE(sound("a"), nullptr);
  run("playSound('other', 0.5, 'a')");
  FlxSound* now = sound("a");
  ASSERT_NE(now, nullptr);
  // Data and volume tell the two sounds apart, not pointers, so the check holds whether or not the
  // second sound reuses the first object.
  EXPECT_EQ(now->data(), asset("other"));
  EXPECT_TRUE(now->get_playing());
  EXPECT_DOUBLE_EQ(now->get_volume(), 0.5);
  EXPECT_EQ(playingSounds(), 1) << "the first one stopped";
}

TEST_F(LuaSoundTest, PausedSoundsKeepTheirPlaceAndSeekWithoutStarting) {
  run("playSound('long', 1, 'tt')");
  const Ref<FlxSound> tt(sound("tt"));
  ASSERT_TRUE(tt);
  // Playing first gives the sound a place above zero to keep.
  pump(100);
  run("pauseSound('tt')");
  EXPECT_FALSE(tt->get_playing());
  EXPECT_GT(tt->get_time(), 0);

  run("setSoundTime('tt', 1500)");
  EXPECT_FALSE(tt->get_playing()) << "still paused";
  EXPECT_TRUE(tt->get_paused());
  // Exact equality is possible because a paused position does not advance.
  EXPECT_DOUBLE_EQ(run("return getSoundTime('tt')").asFloat(), 1500);

  run("resumeSound('tt')");
  EXPECT_TRUE(tt->get_playing());
  pump(50);
  EXPECT_GE(tt->get_time(), 1500) << "resumed where it was moved to";
  // About 50 ms were played from 1500, so the bound leaves nearly a second for a slow machine.
  EXPECT_LT(tt->get_time(), 2500);

  run("setSoundTime('tt', 300)");
  EXPECT_TRUE(tt->get_playing()) << "a playing sound plays on from there";
  // Runs the sound's own update with no time added before the position is read. The old position
  // was at least 1500, so a seek that did not take would fail the bound of 1000.
  tt->update(0);
  EXPECT_LT(tt->get_time(), 1000);
}

TEST_F(LuaSoundTest, AnEmptyTagNamesTheMusicExceptForItsTime) {
  run("playMusic('song', 0.8, true)");
  const Ref<FlxSound> music = FlxG::sound->music;
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->get_playing());
  EXPECT_TRUE(music->looped);
  EXPECT_EQ(music->data(), tempra::Paths::music("song")->data);
  // The music has to be past zero, or the zeros read through the empty tag would say nothing.
  pump(60);
  EXPECT_GT(music->get_time(), 0);
  EXPECT_EQ(run("return getSoundTime('')").asFloat(), 0);
  EXPECT_EQ(run("return getSoundTime()").asFloat(), 0);
  EXPECT_DOUBLE_EQ(run("return getSoundVolume('')").asFloat(), 0.8);

  run("setSoundVolume('', 1.5)");
  EXPECT_EQ(music->get_volume(), 1) << "clamped";
  run("setSoundVolume('nosuch', 0.2); soundFadeOut('nosuch', 1); soundFadeIn('nosuch', 1)");
  EXPECT_EQ(music->get_volume(), 1) << "a tag not played under is not the music";
  EXPECT_FALSE(music->fadeTween);

  run("soundFadeOut('', 1, 0.25)");
  ASSERT_TRUE(music->fadeTween);
  // A little more than the fade's one second, so the volume read is the target and not a value on
  // the way.
  advance(1.1);
  EXPECT_NEAR(music->get_volume(), 0.25, 1e-9);
  // With no target given the fade runs to 0, here from the 0.25 the last one left.
  run("soundFadeOut(nil, 0.5)");
  advance(0.6);
  EXPECT_NEAR(music->get_volume(), 0, 1e-9) << "nil also names the music";
}

TEST_F(LuaSoundTest, AFadeInStartsAStoppedSoundAndRunsToItsTarget) {
  run("playSound('long', 1, 'f')");
  const Ref<FlxSound> f(sound("f"));
  ASSERT_TRUE(f);
  f->pause();
  run("soundFadeIn('f', 1, 0, 0.5)");
  EXPECT_TRUE(f->get_playing());
  advance(1.1);
  EXPECT_NEAR(f->get_volume(), 0.5, 1e-9);
  EXPECT_NEAR(run("return getSoundVolume('f')").asFloat(), 0.5, 1e-9);
}

TEST_F(LuaSoundTest, WithoutMusicTheFallbacksDoNothingAndReadZero) {
  ASSERT_FALSE(FlxG::sound->music);
  run("soundFadeIn('', 1); soundFadeOut('', 1); soundFadeCancel(''); setSoundVolume('', 0.5)\n"
      "musicFadeIn(1); musicFadeOut(1); setSoundTime('', 100)");
  EXPECT_EQ(run("return getSoundVolume('')").asFloat(), 0);
  EXPECT_FALSE(FlxG::sound->music);
  EXPECT_EQ(traced("ERROR: "), 0u);
}

TEST_F(LuaSoundTest, TheOldMusicFadesWarnAsDeprecatedOnlyWhenBothSwitchesAreOn) {
  struct Case {
    bool debug, deprecations;
    size_t shown;
  };
  for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
    // Starts the music anew at volume 1, so no case inherits the 0.1 the last fade out ended on.
    run("playMusic('song', 1)");
    const Ref<FlxSound> music = FlxG::sound->music;
    auto host = alone("function fade() musicFadeIn(1, 0, 0.6) end\nfunction out() musicFadeOut(0.5, 0.1) end",
                      "scripts/old" + std::to_string(c.debug) + std::to_string(c.deprecations) + ".lua");
    // Both switches belong to this one script and are set before its functions are called. The
    // fades must reach their targets whatever the switches say.
    host->set("luaDebugMode", Dynamic(c.debug));
    host->set("luaDeprecatedWarnings", Dynamic(c.deprecations));
    host->call("fade");
    advance(1.1);
    EXPECT_NEAR(music->get_volume(), 0.6, 1e-9);
    host->call("out");
    advance(0.6);
    EXPECT_NEAR(music->get_volume(), 0.1, 1e-9);
    EXPECT_EQ(traced("musicFadeIn is deprecated! Use soundFadeIn instead."), c.shown)
        << c.debug << c.deprecations;
    EXPECT_EQ(traced("musicFadeOut is deprecated! Use soundFadeOut instead."), c.shown)
        << c.debug << c.deprecations;
    // The counts cover what has been traced so far; without clearing, the first case's warning
    // would be counted again where 0 is expected.
    traces.clear();
  }
}

TEST_F(LuaSoundTest, AnEndedSoundLeavesItsTagBeforeEveryScriptHearsOfIt) {
  // The log records the volume read through the tag at the moment of the call: 0 if the tag is
  // free, 0.5 if a sound is still under it.
  const char* listener =
      "log = ''\n"
      "function onSoundFinished(tag) log = log .. tag .. '=' .. getSoundVolume(tag) .. ';'\n"
      "  if replay then playSound('long', 0.5, tag) end end\n";
  auto first = start("scripts/first.lua", listener);
  // Only this script replays, and it hears second. Had it run first, the other would have logged
  // 0.5 from the new sound.
  auto second = start("scripts/second.lua", std::string("replay = true\n") + listener);
  run("playSound('short', 0.5, 'done')");
  ASSERT_TRUE(pumpUntil([&] { return !second->get("log").toString().empty(); })) << "the sound never ended";
  EXPECT_EQ(first->get("log").toString(), "done=0;") << "the tag was gone before the first script heard";
  EXPECT_EQ(second->get("log").toString(), "done=0;");
  FlxSound* again = sound("done");
  ASSERT_NE(again, nullptr) << "the hook reused the tag at once";
  EXPECT_EQ(again->data(), asset("long"));
  EXPECT_TRUE(again->get_playing());
}

TEST_F(LuaSoundTest, CancellingAFadeDropsTheTagWhileTheSoundPlaysOn) {
  run("playSound('long', 1, 'plain'); soundFadeCancel('plain')");
  EXPECT_NE(sound("plain"), nullptr) << "no fade to cancel: kept";

  run("playSound('long', 1, 'fading'); soundFadeOut('fading', 5)");
  const Ref<FlxSound> fading(sound("fading"));
  ASSERT_TRUE(fading && fading->fadeTween);
  run("soundFadeCancel('fading')");
  EXPECT_EQ(sound("fading"), nullptr);
  EXPECT_FALSE(fading->fadeTween);
  EXPECT_TRUE(fading->get_playing());
  // The fade was cancelled before any game time passed, so the volume is still 1; a second of a
  // five-second fade would have lowered it.
  advance(1);
  EXPECT_EQ(fading->get_volume(), 1) << "the fade no longer runs";

  run("playMusic('song', 1); soundFadeOut('', 5); soundFadeCancel('')");
  ASSERT_TRUE(FlxG::sound->music);
  EXPECT_FALSE(FlxG::sound->music->fadeTween);
  EXPECT_TRUE(FlxG::sound->music->get_playing());
}

// The sound whose fade was cancelled keeps its completion; when it ends, the
// tag belongs to another sound and neither goes nor is reported.
TEST_F(LuaSoundTest, ASoundWhoseTagWasReusedEndsWithoutTouchingTheNewOne) {
  auto listener =
      start("scripts/listener.lua", "log = ''\nfunction onSoundFinished(tag) log = log .. tag .. ';' end");
  // Fading from 1 to 1 changes nothing audible but gives soundFadeCancel a fade to cancel, which
  // is what drops the tag. At 5 s it far outlasts the short tone.
  run("playSound('short', 1, 'x'); soundFadeIn('x', 5, 1, 1)");
  const Ref<FlxSound> old(sound("x"));
  ASSERT_TRUE(old);
  // With the tag already free, playSound finds no sound to stop, so the old and the new one play
  // side by side.
  run("soundFadeCancel('x'); playSound('long', 1, 'x')");
  FlxSound* now = sound("x");
  ASSERT_NE(now, nullptr);
  ASSERT_NE(now, old.get());
  ASSERT_TRUE(pumpUntil([&] { return !old->get_playing(); })) << "the first sound never ended";
  EXPECT_EQ(sound("x"), now);
  EXPECT_EQ(listener->get("log").toString(), "");

  run("stopSound('x'); playSound('short', 1, 'x')");
  ASSERT_TRUE(pumpUntil([&] { return !listener->get("log").toString().empty(); }));
  EXPECT_EQ(listener->get("log").toString(), "x;") << "a sound still under its tag reports";
  EXPECT_EQ(sound("x"), nullptr);
}

// A tag whose sound went back to the pool (the screens' sounds destroyed, as
// a screen switch does) reaches nothing: the sound now playing for another
// user is neither stopped nor changed through the old tag.
TEST_F(LuaSoundTest, ATagWhoseSoundWentBackToThePoolReachesNothing) {
  run("playSound('long', 1, 'gone')");
  const Ref<FlxSound> first(sound("gone"));
  ASSERT_TRUE(first);
  // The sounds are destroyed behind the scripts' back, so the tag is still in the map when the
  // next sound is played.
  FlxG::sound->destroy();
  FlxSound* other = FlxG::sound->play(Dynamic(tempra::Paths::sound("other")));
  ASSERT_EQ(other, first.get()) << "the destroyed sound is the one recycled";
  run("stopSound('gone'); setSoundVolume('gone', 0.1); pauseSound('gone'); soundFadeOut('gone', 1, 0)");
  EXPECT_TRUE(other->get_playing());
  EXPECT_DOUBLE_EQ(other->get_volume(), 1);
  EXPECT_FALSE(other->fadeTween);
  EXPECT_DOUBLE_EQ(run("return getSoundTime('gone')").asFloat(), 0);
  EXPECT_EQ(sound("gone"), nullptr);
}

// A mod that caps the engine's sound pool and plays a sound on every hit,
// tagged and not: today the pool hands out empty slots and playing sounds,
// and the game crashes. Run in a child so that a crash fails here.
TEST_F(LuaSoundTest, AModCappingTheSoundPoolStillPlaysEverySound) {
  // The child exits with 0 only if both tags still hold playing sounds and 'keep' still has its
  // own data; a crash ends it with a signal and fails too. The tagged sound and the null slot
  // already fill a pool of two, so the 40 sounds of the loop all start with the cap reached.
  EXPECT_EXIT(
      {
        run("playSound('long', 1, 'keep')");
        FlxG::sound->list->members.push_back(nullptr);
        ++FlxG::sound->list->length;
        run("setPropertyFromClass('flixel.FlxG', 'sound.list.maxSize', 2)\n"
            "for i = 1, 20 do playSound('short', 0.5); playSound('short', 0.5, 'hit') end");
        const bool fine = sound("keep") && sound("keep")->get_playing() &&
                          sound("keep")->data() == asset("long") && sound("hit") &&
                          sound("hit")->get_playing();
        std::exit(fine ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(LuaSoundTest, NumbersThatAreNoTimeOrVolumeLeaveTheSoundUsable) {
  // In Lua 0/0 is not a number and 1/0 is infinity, so times, durations and volumes receive both,
  // besides huge and negative values.
  run("playSound('long', 1, 'n')\n"
      "setSoundTime('n', 0/0); setSoundTime('n', -1e308); setSoundTime('n', 1e308); setSoundTime('n', 100)\n"
      "soundFadeIn('n', 0/0, 0/0, 0/0); soundFadeOut('n', -5, 1/0); setSoundVolume('n', 0/0)");
  advance(0.2);
  pump(20);
  FlxSound* n = sound("n");
  ASSERT_NE(n, nullptr);
  // Comparisons with not-a-number are false, so these two bounds also prove that the volume is
  // still a number.
  EXPECT_GE(n->get_volume(), 0);
  EXPECT_LE(n->get_volume(), 1);
  // Ordinary values must get through again after the odd ones.
  run("setSoundVolume('n', 0.5); setSoundTime('n', 200)");
  EXPECT_DOUBLE_EQ(n->get_volume(), 0.5);
  EXPECT_TRUE(n->get_playing());
  EXPECT_EQ(traced("ERROR: "), 0u);
}

}  // namespace
