/*
 * Takes sounds through loading, playing, pausing, looping, fading and destroying, mostly on a real
 * audio device. Playback runs in real time, so positions and loop counts are checked against
 * bounds and not exact values. Fades are different: the tests step the tween manager by hand,
 * which makes the expected volumes independent of the clock. Times are in milliseconds, while the
 * lengths given to the loading helpers and the fade durations are in seconds.
 */
#include "flixel/sound/FlxSound.h"

#include <gtest/gtest.h>

#include "SoundTestFixture.h"
#include "runtime/Anon.h"
#include "runtime/Bytes.h"

namespace flixel::sound {
namespace {

using runtime::Dynamic;
using sound_test::sleepMs;

class FlxSoundTest : public sound_test::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // Skipping inside SetUp keeps the test body from running, so a machine without audio reports
    // skipped tests and not failures.
    if (deviceMissing()) GTEST_SKIP() << "no audio device at all";
  }
};

// A stand-in listener for proximity: anything with x and y.
runtime::Ref<runtime::Anon> listenerAt(double x, double y) {
  return runtime::makeAnon({{"x", Dynamic(x)}, {"y", Dynamic(y)}});
}

TEST_F(FlxSoundTest, NewSoundDoesNotExistUntilLoaded) {
  auto sound = runtime::make<FlxSound>();
  EXPECT_FALSE(sound->exists);
  EXPECT_FALSE(sound->active);
  EXPECT_FALSE(sound->visible);
  sound->play();
  EXPECT_FALSE(sound->get_playing());
}

TEST_F(FlxSoundTest, EndTimeIsTheLengthAfterLoadAndNullAfterPlayWithoutOne) {
  auto sound = loaded(0.5);
  EXPECT_NEAR(sound->get_length(), 500, 1);
  ASSERT_TRUE(sound->endTime.has_value());
  EXPECT_DOUBLE_EQ(*sound->endTime, sound->get_length());
  sound->play();
  EXPECT_TRUE(sound->get_playing());
  EXPECT_TRUE(sound->active);
  EXPECT_FALSE(sound->endTime.has_value());
}

TEST_F(FlxSoundTest, PlayLeavesAPlayingSoundAloneAndForceRestartsIt) {
  auto sound = loaded(2);
  // The arguments are the force flag, the start time and the end time.
  sound->play(false, 0, 1500.0);
  run(150, sound.get());
  double before = sound->get_time();
  EXPECT_GT(before, 50);
  sound->play(false, 0);
  // Had the second play() gone through, its missing end time would have cleared this value.
  EXPECT_EQ(sound->endTime, std::optional<double>(1500.0));  // untouched
  sound->play(true, 0);
  sound->update(0);
  EXPECT_LT(sound->get_time(), before);
}

TEST_F(FlxSoundTest, PausedSoundResumesWherePausedEvenWithAStartTime) {
  auto sound = loaded(2);
  sound->play();
  run(200, sound.get());
  sound->pause();
  double pausedAt = sound->get_time();
  EXPECT_FALSE(sound->get_playing());
  EXPECT_FALSE(sound->active);
  EXPECT_GT(pausedAt, 100);
  // If playback went on during the pause, the position would move by about 100 ms, well beyond the
  // 30 ms allowed below.
  sleepMs(100);
  sound->play(false, 0);  // start time ignored while paused
  sound->update(0);
  EXPECT_NEAR(sound->get_time(), pausedAt, 30);
}

TEST_F(FlxSoundTest, SettingTimeDependsOnState) {
  auto fresh = loaded(8);
  // Has no effect on a sound that was never played, because play() sets the position from its own
  // start time.
  fresh->set_time(5000);
  fresh->play();
  fresh->update(0);
  EXPECT_LT(fresh->get_time(), 100) << "a loaded, never-played sound starts at its start time";

  auto paused = loaded(8);
  paused->play();
  paused->pause();
  // While paused, this moves the point from which resume() continues.
  paused->set_time(5000);
  paused->resume();
  paused->update(0);
  EXPECT_NEAR(paused->get_time(), 5000, 50);

  auto playing = loaded(8);
  playing->play();
  // On a playing sound the jump happens at once and playback goes on from there.
  playing->set_time(5000);
  EXPECT_TRUE(playing->get_playing());
  playing->update(0);
  EXPECT_NEAR(playing->get_time(), 5000, 50);
}

TEST_F(FlxSoundTest, PauseAndResumeOnTheWrongStateDoNothing) {
  auto sound = loaded(1);
  sound->pause();
  EXPECT_FALSE(sound->get_paused());
  sound->resume();
  EXPECT_FALSE(sound->get_playing());
}

TEST_F(FlxSoundTest, VolumeIsClampedButTheSetterReturnsTheGivenValue) {
  struct Case {
    double given, stored;
  };
  auto sound = loaded(0.2);
  for (Case c : {Case{1.5, 1}, Case{-0.2, 0}, Case{0.25, 0.25}}) {
    EXPECT_DOUBLE_EQ(sound->set_volume(c.given), c.given);
    EXPECT_DOUBLE_EQ(sound->get_volume(), c.stored) << c.given;
  }
}

TEST_F(FlxSoundTest, TransformVolumeIsGroupTimesOwnTimesGlobalAndZeroWhenMuted) {
  auto group = runtime::make<FlxSoundGroup>(0.5);
  auto sound = loaded(0.2);
  sound->set_volume(0.8);
  group->add(sound.get());
  FlxG::sound->set_volume(0.5);
  // The sound takes up a changed global volume, curve or mute when its transform is updated, so
  // each change is followed by this call.
  sound->updateTransform();
  EXPECT_DOUBLE_EQ(sound->transformVolume(), 0.5 * 0.8 * 0.5);
  // The curve doubles its input, so the 0.5 * 0.8 * 0.5 = 0.2 from before becomes 0.4.
  FlxG::sound->applySoundCurve = runtime::makeFunction([](runtime::Args a) { return Dynamic(a[0].asFloat() * 2); });
  sound->updateTransform();
  EXPECT_DOUBLE_EQ(sound->transformVolume(), 0.4);
  FlxG::sound->muted = true;
  sound->updateTransform();
  EXPECT_DOUBLE_EQ(sound->transformVolume(), 0);
}

TEST_F(FlxSoundTest, LoopRunsOnCompleteAtEveryPassAndRestartsAtLoopTime) {
  auto sound = loaded(0.3, true);
  int completions = 0;
  sound->onComplete = runtime::makeFunction([&](runtime::Args) {
    ++completions;
    return Dynamic();
  });
  sound->loopTime = 200;
  sound->play();
  // Passes end near 300, 400, 500, 600 and 700 ms. Asking for three completions leaves room for
  // late updates.
  run(700, sound.get());
  EXPECT_GE(completions, 3) << "one pass of 300 ms, then passes of 100 ms";
  EXPECT_TRUE(sound->get_playing());
  // After the first pass the position stays between 200 and 300; a restart at 0 could fall below
  // this bound.
  EXPECT_GE(sound->get_time(), 150);
}

TEST_F(FlxSoundTest, LoopWithEndTimeWrapsThereAndKeepsTheEndTime) {
  auto sound = loaded(2, true);
  int completions = 0;
  sound->onComplete = runtime::makeFunction([&](runtime::Args) {
    ++completions;
    return Dynamic();
  });
  sound->play(false, 0, 150.0);
  // With an end time of 150 the sound wraps near 150, 300 and 450 ms, long before its real length
  // of 2 seconds.
  run(500, sound.get());
  EXPECT_GE(completions, 2);
  EXPECT_EQ(sound->endTime, std::optional<double>(150.0));
  EXPECT_LE(sound->get_time(), 160);
}

TEST_F(FlxSoundTest, CompletionStopsAtZeroOrResetsAnAutoDestroyingSound) {
  auto plain = loaded(0.15);
  auto destroying = loaded(0.15);
  destroying->autoDestroy = true;
  int calls = 0;
  destroying->onComplete = runtime::makeFunction([&](runtime::Args) {
    ++calls;
    return Dynamic();
  });
  plain->play();
  destroying->play();
  run(500);
  EXPECT_TRUE(plain->exists);
  EXPECT_FALSE(plain->get_playing());
  EXPECT_DOUBLE_EQ(plain->get_time(), 0);
  EXPECT_EQ(calls, 1);
  // The sound is back in the state of one that was never loaded, with no data, so it has to be
  // loaded again before use.
  EXPECT_FALSE(destroying->exists);
  EXPECT_EQ(destroying->data(), nullptr);
}

TEST_F(FlxSoundTest, ProximitySetsVolumeAndPanWithoutNonFiniteValues) {
  // Volume follows 1 - distance / radius and pan follows (sound x - listener x) / radius. For a
  // listener at 0 and radius 200 that is 1 - 100 / 200 = 0.5 and 100 / 200 = 0.5. A radius of 0
  // cannot be divided by, so fixed results apply: full volume and centre on the same spot, silence
  // and full pan at 10 px away.
  struct Case {
    double listenerX, radius, adjust, pan;
  };
  // The sound sits at x = 100; the pan is the sound's side of the listener.
  for (Case c : {Case{100, 200, 1, 0}, Case{300, 200, 0, -1}, Case{0, 200, 0.5, 0.5}, Case{100, 0, 1, 0},
                 Case{90, 0, 0, 1}}) {
    auto sound = loaded(1);
    auto listener = listenerAt(c.listenerX, 0);
    sound->proximity(100, 0, listener.get(), c.radius, true);
    sound->play();
    sound->update(0);
    EXPECT_TRUE(std::isfinite(sound->getActualVolume()));
    EXPECT_DOUBLE_EQ(sound->getActualVolume(), c.adjust) << c.listenerX << " r " << c.radius;
    EXPECT_DOUBLE_EQ(sound->get_pan(), c.pan) << c.listenerX << " r " << c.radius;
  }
}

TEST_F(FlxSoundTest, FadeInStartsAStoppedSoundAndASecondFadeCancelsTheFirst) {
  auto sound = loaded(2);
  sound->fadeIn(1, 0, 1);
  EXPECT_TRUE(sound->get_playing());
  auto first = sound->fadeTween;
  tweens::FlxTween::globalManager->update(0.5);
  EXPECT_NEAR(sound->get_volume(), 0.5, 0.01);
  // The new fade starts from the current 0.5 and runs to 0 in one second, so half a second later
  // 0.25 is due. If the first tween were still active, both would write the volume.
  sound->fadeOut(1, 0);
  EXPECT_NE(sound->fadeTween, first);
  EXPECT_FALSE(first->active);
  tweens::FlxTween::globalManager->update(0.5);
  EXPECT_NEAR(sound->get_volume(), 0.25, 0.01);
}

TEST_F(FlxSoundTest, DestroyCancelsARunningFadeSoARecycledSoundIsNotFaded) {
  auto sound = loaded(2);
  sound->fadeOut(1, 0);
  // Kept here because destroy() clears the sound's own reference, and the tween's state is checked
  // afterwards.
  auto fade = sound->fadeTween;
  sound->destroy();
  EXPECT_EQ(sound->fadeTween, nullptr);
  EXPECT_FALSE(fade->active);
  sound->loadEmbedded(Dynamic(asset("again", sound_test::tone(1))));
  sound->set_volume(0.9);
  // A fade left running in the manager would now overwrite the 0.9 set on the reloaded sound.
  tweens::FlxTween::globalManager->update(0.5);
  EXPECT_DOUBLE_EQ(sound->get_volume(), 0.9);
}

TEST_F(FlxSoundTest, BadDataGivesAClearErrorAndASilentExistingSound) {
  auto good = sound_test::tone(0.5);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> corrupt = good;
  // The first 60 bytes stay intact, so the data still begins like a good file and the damage comes
  // later. XOR with a nonzero value changes every byte it touches.
  for (size_t i = 60; i < corrupt.size(); i += 7) corrupt[i] ^= 0x5A;
  std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'o', 'g', 'g'};
  for (const auto& bytes : {truncated, corrupt, garbage}) {
    logged.clear();
    auto sound = runtime::make<FlxSound>();
    sound->loadEmbedded(Dynamic(asset("bad", bytes)));
    // All three passes use the name "bad", so the cache is emptied to keep one pass from meeting
    // the result of another.
    SoundAsset::clearCache();
    EXPECT_TRUE(sound->exists);
    EXPECT_EQ(sound->data(), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("bad"), std::string::npos) << logged[0];
    sound->play();
    EXPECT_FALSE(sound->get_playing());
  }
}

TEST_F(FlxSoundTest, UnknownIdLogsTheMissingAssetText) {
  auto sound = runtime::make<FlxSound>();
  sound->loadEmbedded(Dynamic("assets/sounds/nothing.ogg"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "Could not find a Sound asset with an ID of 'assets/sounds/nothing.ogg'.");
  EXPECT_TRUE(sound->exists);
}

TEST_F(FlxSoundTest, LoadStreamTakesOnlyGameFiles) {
  std::string id = asset("song", sound_test::tone(0.3, {"Title A", "Artist B"}));
  // The same id with root_ in front is refused like the other paths; only the bare id loads
  // further down.
  std::string cwdRelative = root_ + "/" + id;
  for (const std::string& refused : {std::string("http://example.com/a.ogg"), cwdRelative,
                                     std::string("assets/../../etc/passwd"), std::string("/etc/passwd")}) {
    logged.clear();
    auto sound = runtime::make<FlxSound>();
    sound->loadStream(refused);
    EXPECT_EQ(sound->data(), nullptr) << refused;
    EXPECT_EQ(logged.size(), 1u) << refused;
  }
  int loads = 0;
  auto sound = runtime::make<FlxSound>();
  sound->loadStream(id, false, false, nullptr, runtime::makeFunction([&](runtime::Args) {
                      ++loads;
                      return Dynamic();
                    }));
  // The load callback has already run when loadStream returns: no update or waiting comes in
  // between.
  EXPECT_EQ(loads, 1);
  EXPECT_NEAR(sound->get_length(), 300, 1);
  EXPECT_EQ(sound->name, std::optional<std::string>("Title A"));
  EXPECT_EQ(sound->artist, std::optional<std::string>("Artist B"));
}

TEST_F(FlxSoundTest, LoadByteArrayDecodesFromMemory) {
  auto bytes = runtime::makeBytes(sound_test::tone(0.25, {"T", ""}));
  auto sound = runtime::make<FlxSound>();
  sound->loadByteArray(bytes.get());
  EXPECT_NEAR(sound->get_length(), 250, 1);
  EXPECT_EQ(sound->name, std::optional<std::string>("T"));
  // An empty artist tag is reported as no value and not as an empty string.
  EXPECT_FALSE(sound->artist.has_value());
}

TEST_F(FlxSoundTest, FocusResumesOnlyWhatFocusLossPaused) {
  auto playing = loaded(2);
  auto paused = loaded(2);
  playing->play();
  paused->play();
  paused->pause();
  playing->onFocusLost();
  // Losing focus must leave no mark on a sound that was already paused, or onFocus() would end a
  // pause it did not cause.
  paused->onFocusLost();
  EXPECT_FALSE(playing->get_playing());
  playing->onFocus();
  paused->onFocus();
  EXPECT_TRUE(playing->get_playing());
  EXPECT_FALSE(paused->get_playing());
  EXPECT_TRUE(paused->get_paused());
}

TEST_F(FlxSoundTest, KillStopsAndResetsThePosition) {
  auto sound = loaded(2);
  // Starting at 500 makes the final check count: a position of 0 can then only come from the reset
  // in kill().
  sound->play(false, 500);
  sound->kill();
  EXPECT_FALSE(sound->exists);
  EXPECT_FALSE(sound->alive);
  EXPECT_FALSE(sound->get_playing());
  EXPECT_DOUBLE_EQ(sound->get_time(), 0);
}

TEST_F(FlxSoundTest, DestroyedSoundStoresVolumeButHasNoTransform) {
  auto sound = loaded(1);
  sound->destroy();
  sound->set_pan(0.5);
  // The pan lives in the transform, which is gone after destroy(), so the new value is dropped and
  // reads as 0. The volume is the sound's own and is still stored, clamped from 3 to 1.
  EXPECT_DOUBLE_EQ(sound->get_pan(), 0);
  EXPECT_DOUBLE_EQ(sound->set_volume(3), 3);
  EXPECT_DOUBLE_EQ(sound->get_volume(), 1);
}

TEST_F(FlxSoundTest, ToStringListsPlayingTimeLengthVolume) {
  auto sound = runtime::make<FlxSound>();
  // Whole numbers are printed without a decimal point, so the default volume reads 1.
  EXPECT_EQ(sound->toString(), "(playing: false | time: 0 | length: 0 | volume: 1)");
}

}  // namespace
}  // namespace flixel::sound
