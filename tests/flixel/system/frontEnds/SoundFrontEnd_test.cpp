/*
 * Exercises the sound front end held in FlxG::sound: volume keys, mute, listeners, tray, playback,
 * recycling, music, focus and saved preferences. The first fixture feeds key states from a
 * keyboard of its own; the playback fixture builds on it and skips its tests when no audio device
 * is found. Tests change the front end in place, then read the outcome from its fields, from the
 * sounds it returns and from the log lines that the base fixture gathers. Cases that tamper with
 * the sound pool run in child processes.
 */
#include "flixel/system/frontEnds/SoundFrontEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/sound/SoundTestFixture.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/ui/FlxSoundTray.h"
#include "flixel/text/FlxInputText.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxSaveTestFolder.h"
#include "runtime/Anon.h"

namespace flixel::system::frontEnds {
namespace {

using runtime::Dynamic;
using sound::FlxSound;

class SoundFrontEndTest : public sound_test::SoundTest {
 protected:
  // The base set-up runs first, because the raw pointer is read from FlxG::sound afterwards. It
  // owns nothing and would go stale if a test put another front end there.
  void SetUp() override {
    SoundTest::SetUp();
    sound = FlxG::sound.get();
    // This keyboard is not FlxG::keys. Tests hand it to updateVolumeKeys, or swap it in when they
    // go through update().
    keys = runtime::make<input::keyboard::FlxKeyboard>();
  }

  // Presses and releases `codes` so that they read "just released".
  void release(std::initializer_list<int32_t> codes) {
    for (int32_t code : codes) keys->updateKeyStates(code, true);
    // Each transition gets an update of its own, so the press is registered in one frame and the
    // release in the next. The front end has to be called before any further update, while the
    // keys still read as just released.
    keys->update();
    for (int32_t code : codes) keys->updateKeyStates(code, false);
    keys->update();
  }

  SoundFrontEnd* sound = nullptr;
  runtime::Ref<input::keyboard::FlxKeyboard> keys;
};

TEST_F(SoundFrontEndTest, StartsWithTheDefaultKeysVolumeAndGroups) {
  // Each action has two keys, and the cases of the next test release either one of a pair.
  EXPECT_EQ(sound->volumeUpKeys, (std::vector<int32_t>{187, 107}));
  EXPECT_EQ(sound->volumeDownKeys, (std::vector<int32_t>{189, 109}));
  EXPECT_EQ(sound->muteKeys, (std::vector<int32_t>{48, 96}));
  EXPECT_DOUBLE_EQ(sound->volume, 1);
  EXPECT_FALSE(sound->muted);
  EXPECT_TRUE(sound->soundTrayEnabled);
  EXPECT_NE(sound->defaultMusicGroup, sound->defaultSoundGroup);
  EXPECT_EQ(sound->music, nullptr);
}

TEST_F(SoundFrontEndTest, VolumeKeysActOnReleaseWithMuteFirstAndOnlyOnce) {
  struct Case {
    double volume;
    bool muted;
    std::initializer_list<int32_t> released;
    double wantVolume;
    bool wantMuted;
  };
  // A step is 0.1 and the result stays within 0 and 1, so 0.95 + 0.1 ends at 1.0 and 0.05 - 0.1 at
  // 0.0. A volume key also lifts the mute, while a mute key leaves the volume alone. When several
  // keys are released in one frame only one action is taken, mute before up and up before down:
  // {48, 187} just mutes, and {187, 189} gives 0.6.
  const Case cases[] = {
      {0.95, false, {187}, 1.0, false},     {0.05, false, {189}, 0.0, false},
      {0.5, false, {107}, 0.6, false},      {0.5, false, {109}, 0.4, false},
      {0.5, true, {187}, 0.6, false},       {0.5, false, {48}, 0.5, true},
      {0.5, true, {96}, 0.5, false},        {0.5, false, {48, 187}, 0.5, true},
      {0.5, false, {187, 189}, 0.6, false},
  };
  for (const Case& c : cases) {
    // Both fields are written before each row, so no row depends on what the one before it left.
    sound->volume = c.volume;
    sound->muted = c.muted;
    release(c.released);
    sound->updateVolumeKeys(keys.get(), false);
    EXPECT_NEAR(sound->volume, c.wantVolume, 1e-9) << c.volume << " first key " << *c.released.begin();
    EXPECT_EQ(sound->muted, c.wantMuted) << c.volume << " first key " << *c.released.begin();
  }
}

TEST_F(SoundFrontEndTest, NoKeyActsWhileTextIsTypedOrWhileHeld) {
  release({48});
  // The second argument says that text is being typed. It wins over a mute key that has just been
  // released.
  sound->updateVolumeKeys(keys.get(), true);
  EXPECT_FALSE(sound->muted);
  keys->updateKeyStates(187, true);
  keys->update();
  sound->updateVolumeKeys(keys.get(), false);
  EXPECT_DOUBLE_EQ(sound->volume, 1.0);
}

// The volume keys stay quiet while an editable field of the global manager
// has the keyboard.
TEST_F(SoundFrontEndTest, AFocusedEditableFieldKeepsTheVolumeKeysQuiet) {
  FlxAssets::registerDefaultFonts();
  // update() takes its keys from FlxG::keys, so the test keyboard is swapped in and the old one
  // held here until the last line puts it back. Only EXPECTs stand in between, since a failing
  // ASSERT would return early and skip the restore.
  const runtime::Ref<input::keyboard::FlxKeyboard> saved = FlxG::keys;
  FlxG::keys = keys;
  auto field = runtime::make<text::FlxInputText>(0, 0, 100, std::string("typing 0"));
  field->manager->setFocus(field.get());
  release({48});
  sound->update(0);
  EXPECT_FALSE(sound->muted);
  // The same release now mutes, so having the focus is not enough to block the keys: the field
  // must be editable as well.
  field->editable = false;
  release({48});
  sound->update(0);
  EXPECT_TRUE(sound->muted);
  field->destroy();
  FlxG::keys = saved;
}

TEST_F(SoundFrontEndTest, ListenersHearTheEffectiveVolumeEvenWhenClampingChangesNothing) {
  std::vector<double> handled, signalled;
  sound->volumeHandler = runtime::makeFunction([&](runtime::Args a) {
    handled.push_back(a[0].asFloat());
    return Dynamic();
  });
  sound->onVolumeChange.add([&](double v) { signalled.push_back(v); });
  sound->changeVolume(0.1);  // 1 stays 1
  sound->toggleMuted();
  sound->set_volume(0.3);  // while muted
  sound->toggleMuted();
  // Four changes give four calls. 1 + 0.1 is clamped to 1 and still announced, muting is heard as
  // 0, the 0.3 set under mute is stored but heard as 0, and unmuting brings out the 0.3.
  EXPECT_EQ(handled, (std::vector<double>{1, 0, 0, 0.3}));
  EXPECT_EQ(signalled, handled);
}

TEST_F(SoundFrontEndTest, TrayShowsIncrementForUpAndMuteAndDecrementForDown) {
  auto tray = runtime::make<ui::FlxSoundTray>();
  // These assets do not exist, so each request leaves a log line with the name in it. That line
  // shows which of the two sounds the tray asked for.
  tray->volumeUpSound = "assets/up";
  tray->volumeDownSound = "assets/down";
  sound->attachSoundTray(tray.get());
  struct Case {
    void (*act)(SoundFrontEnd*);
    const char* form;
  };
  // The last two rows mute and then unmute, and both use the up form.
  const Case cases[] = {{[](SoundFrontEnd* s) { s->changeVolume(0.1); }, "up"},
                        {[](SoundFrontEnd* s) { s->changeVolume(-0.1); }, "down"},
                        {[](SoundFrontEnd* s) { s->toggleMuted(); }, "up"},
                        {[](SoundFrontEnd* s) { s->toggleMuted(); }, "up"}};
  for (const Case& c : cases) {
    // Clearing the log for each action ties the single expected line to that action.
    logged.clear();
    c.act(sound);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(std::string("'assets/") + c.form + ".ogg'"), std::string::npos) << logged[0];
  }
  sound->soundTrayEnabled = false;
  // The earlier rows have shown the tray, so the flag is reset by hand. It would turn true again
  // only if the disabled tray were still shown.
  tray->active = false;
  sound->changeVolume(-0.1);
  EXPECT_FALSE(tray->active);
}

class SoundFrontEndPlaybackTest : public SoundFrontEndTest {
 protected:
  void SetUp() override {
    SoundFrontEndTest::SetUp();
    // A skip raised in SetUp keeps the test body from running, so the bodies can count on a
    // device.
    if (deviceMissing()) GTEST_SKIP() << "no audio device at all";
  }
};

TEST_F(SoundFrontEndPlaybackTest, PlayMultipliesVolumesIntoTheTransform) {
  sound->set_volume(0.5);
  FlxSound* played = sound->play(Dynamic(asset("a", sound_test::tone(1))), 0.5);
  EXPECT_TRUE(played->get_playing());
  EXPECT_EQ(played->get_group(), sound->defaultSoundGroup.get());
  // The sound's own 0.5 times the front end's 0.5 gives 0.25.
  EXPECT_DOUBLE_EQ(played->transformVolume(), 0.25);
}

TEST_F(SoundFrontEndPlaybackTest, PlayWithUnknownIdLogsAndGivesASilentResetSound) {
  FlxSound* first = sound->play(Dynamic(asset("a", sound_test::tone(2))));
  // The two-second tone would still be playing, so it is killed to free its place in the pool for
  // the next play.
  first->kill();
  logged.clear();
  FlxSound* again = sound->play(Dynamic("assets/sounds/missing.ogg"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again, first) << "the killed sound is recycled";
  EXPECT_EQ(again->data(), nullptr) << "and never replays its old data";
  EXPECT_FALSE(again->get_playing());
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "Could not find a Sound asset with an ID of 'assets/sounds/missing.ogg'."}));
}

TEST_F(SoundFrontEndPlaybackTest, CorruptFileGivesNullFromCacheAndASilentSoundFromPlay) {
  std::string id = asset("broken", {'O', 'g', 'g', 'S', 0, 0, 1, 2, 3});
  // The asset is found but cannot be decoded. cache reports that with null, while play still
  // returns a sound object, so a caller of play need not tell the two failures apart.
  EXPECT_EQ(sound->cache(id), nullptr);
  FlxSound* played = sound->play(Dynamic(id));
  ASSERT_NE(played, nullptr);
  EXPECT_FALSE(played->get_playing());
  // One line comes from cache and one from play, so the second attempt reports the failure anew.
  EXPECT_EQ(logged.size(), 2u);
}

TEST_F(SoundFrontEndPlaybackTest, FinishedEffectsAreRecycledInListOrder) {
  std::string id = asset("short", sound_test::tone(0.1));
  FlxSound* a = sound->play(Dynamic(id));
  FlxSound* b = sound->play(Dynamic(id));
  EXPECT_NE(a, b);
  // The tones last a tenth of a second, so both have ended by now and cleared their exists flag,
  // which is what makes them free for reuse.
  run(400);
  EXPECT_FALSE(a->exists);
  EXPECT_FALSE(b->exists);
  // Both sounds are free and the first in the list is taken. The length stays 2 because the object
  // is reused in its place instead of being added again.
  EXPECT_EQ(sound->play(Dynamic(id)), a);
  EXPECT_EQ(sound->list->length, 2);
}

TEST_F(SoundFrontEndPlaybackTest, LoadWithoutSoundOrUrlWarns) {
  // Null comes back here, unlike play with an unknown id, which still gives a sound.
  EXPECT_EQ(sound->load(), nullptr);
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "FlxG.sound.load() requires either\nan embedded sound or a URL to work."}));
}

TEST_F(SoundFrontEndPlaybackTest, LoadCallsTheLoadCallbackOnlyWithData) {
  int loads = 0;
  auto onLoad = runtime::makeFunction([&](runtime::Args) {
    ++loads;
    return Dynamic();
  });
  FlxSound* loaded = sound->load(Dynamic(asset("a", sound_test::tone(0.5))), 1, false, nullptr, false, false, "",
                                 nullptr, onLoad);
  EXPECT_FALSE(loaded->get_playing());
  sound->load(Dynamic("assets/none.ogg"), 1, false, nullptr, false, false, "", nullptr, onLoad);
  // Only the first load found data. The count is read with no frame run in between, so the
  // callback has been called by the time load returns.
  EXPECT_EQ(loads, 1);
  FlxSound* streamed = sound->stream(asset("s", sound_test::tone(0.5)));
  EXPECT_TRUE(streamed->get_playing());
}

TEST_F(SoundFrontEndPlaybackTest, PlayMusicReusesTheMusicObject) {
  auto group = runtime::make<sound::FlxSoundGroup>();
  sound->playMusic(Dynamic(asset("m1", sound_test::tone(2))));
  // Holding a reference keeps the object alive, so the later comparison really shows that the
  // second playMusic loaded into the same sound.
  auto first = sound->music;
  EXPECT_TRUE(first->looped);
  EXPECT_TRUE(first->persist);
  EXPECT_EQ(first->get_group(), sound->defaultMusicGroup.get());
  // Every setting of the first call is replaced on the same object: the length drops from two
  // seconds to 1000 ms, and the volume and the group are the ones passed here.
  sound->playMusic(Dynamic(asset("m2", sound_test::tone(1))), 0.4, false, group.get());
  EXPECT_EQ(sound->music, first);
  EXPECT_TRUE(first->get_playing());
  EXPECT_NEAR(first->get_length(), 1000, 1);
  EXPECT_DOUBLE_EQ(first->get_volume(), 0.4);
  EXPECT_EQ(first->get_group(), group.get());
}

TEST_F(SoundFrontEndPlaybackTest, DestroyKeepsMusicAndPersistentSoundsUnlessForced) {
  sound->playMusic(Dynamic(asset("m", sound_test::tone(2))));
  std::string id = asset("e", sound_test::tone(2));
  FlxSound* kept = sound->play(Dynamic(id));
  kept->persist = true;
  FlxSound* dropped = sound->play(Dynamic(id));
  // Without force, the music and any sound marked persist play on, and the rest are dropped. With
  // force, neither exemption holds.
  sound->destroy(false);
  EXPECT_NE(sound->music, nullptr);
  EXPECT_TRUE(sound->music->get_playing());
  EXPECT_TRUE(kept->get_playing());
  EXPECT_FALSE(dropped->exists);
  sound->destroy(true);
  EXPECT_EQ(sound->music, nullptr);
  EXPECT_FALSE(kept->exists);
}

TEST_F(SoundFrontEndPlaybackTest, FocusAndPauseReachOnlyTheRightSounds) {
  std::string id = asset("e", sound_test::tone(3));
  FlxSound* playing = sound->play(Dynamic(id));
  FlxSound* paused = sound->play(Dynamic(id));
  // This sound is paused by hand before the focus is lost. onFocus must restart only what the
  // focus loss stopped, whereas resume makes no such difference.
  paused->pause();
  sound->onFocusLost();
  EXPECT_FALSE(playing->get_playing());
  sound->onFocus();
  EXPECT_TRUE(playing->get_playing());
  EXPECT_FALSE(paused->get_playing());

  sound->pause();
  EXPECT_TRUE(playing->get_paused());
  sound->resume();
  EXPECT_TRUE(playing->get_playing());
  EXPECT_TRUE(paused->get_playing()) << "resume continues every paused sound";
}

// What a script may do to the pool: give it a size limit (the group then
// hands out members in turn, playing or not, sounds or not, and empty slots
// as null), put another kind of object or an empty slot in it, or drop it.
// Each case ran into a crash or a live sound taken over; each runs in a
// child so that a crash fails its own line.
TEST_F(SoundFrontEndPlaybackTest, ScriptsChangingThePoolNeverGetANullOrBorrowedSound) {
  struct Case {
    const char* name;
    void (*spoil)(SoundFrontEnd*, FlxSound* playing);
  };
  const Case cases[] = {
      {"a limit of one under a playing sound", [](SoundFrontEnd* s, FlxSound*) { s->list->set_maxSize(1); }},
      {"a limit with another kind of object first",
       [](SoundFrontEnd* s, FlxSound*) {
         // The object goes straight into the members, so the length is raised by hand to match.
         // With the playing sound that makes two, and a limit of two leaves the group full.
         s->list->members.insert(s->list->members.begin(), runtime::make<FlxBasic>());
         ++s->list->length;
         s->list->set_maxSize(2);
       }},
      {"a limit with an empty slot first",
       [](SoundFrontEnd* s, FlxSound*) {
         s->list->members.insert(s->list->members.begin(), nullptr);
         ++s->list->length;
         s->list->set_maxSize(2);
       }},
      {"no pool at all", [](SoundFrontEnd* s, FlxSound*) { s->list = nullptr; }},
      {"no default groups",
       [](SoundFrontEnd* s, FlxSound*) {
         // Both playMusic here and the play that follows have to manage without a group to fall
         // back on.
         s->defaultSoundGroup = nullptr;
         s->defaultMusicGroup = nullptr;
         s->playMusic(Dynamic("assets/sounds/long.ogg"));
       }},
  };
  const std::string id = asset("long", sound_test::tone(3));
  for (const Case& c : cases) {
    // The block runs in a child process, so a spoiled pool never reaches the next row. `held`
    // keeps the first sound alive even if the pool lets go of it. The child exits with 0 only if
    // the second play gave a different sound that is playing and listed in a pool, which must
    // exist again after it was dropped, and if the first still plays at volume 1, untouched by the
    // 0.5 meant for the second.
    EXPECT_EXIT(
        {
          FlxSound* playing = sound->play(Dynamic(id));
          const runtime::Ref<FlxSound> held(playing);
          c.spoil(sound, playing);
          FlxSound* next = sound->play(Dynamic(id), 0.5);
          const bool listed =
              sound->list && std::any_of(sound->list->members.begin(), sound->list->members.end(),
                                         [next](const auto& m) { return m.get() == next; });
          const bool fine = next && next != playing && listed && playing->get_playing() &&
                            playing->get_volume() == 1 && next->get_playing();
          sound->pause();
          sound->destroy();
          std::exit(fine ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << c.name;
  }
}

TEST_F(SoundFrontEndTest, SavedVolumeAndMuteAreRestoredFromABoundSave) {
  // Declared before the save, so it is destroyed after it.
  SaveTestFolder folder;
  auto save = runtime::make<util::FlxSave>();
  ASSERT_TRUE(save->bind("sound-prefs"));
  // The save is bound but holds no values yet, so the volume stays as it was.
  sound->loadSavedPrefsFrom(save.get());
  EXPECT_DOUBLE_EQ(sound->volume, 1);
  save->data->set("volume", Dynamic(0.3));
  save->data->set("mute", Dynamic(true));
  std::vector<double> heard;
  sound->onVolumeChange.add([&](double v) { heard.push_back(v); });
  sound->loadSavedPrefsFrom(save.get());
  EXPECT_DOUBLE_EQ(sound->volume, 0.3);
  EXPECT_TRUE(sound->muted);
  // Had mute been set first, the listener would have heard 0. Setting it afterwards announces
  // nothing more, so there is one entry.
  EXPECT_EQ(heard, (std::vector<double>{0.3})) << "the volume is announced before mute is set";
}

}  // namespace
}  // namespace flixel::system::frontEnds
