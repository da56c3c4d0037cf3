/*
 * Runs the note offset screen inside a real game switched to it from a host state, and checks its
 * scene, the offset controls, the beat effects and the way back to the options. The offset lives
 * in ClientPrefs::noteOffset, read when the screen opens and rewritten in whole milliseconds as it
 * changes, while the screen keeps a fractional barPercent for the bar and text. Beats come from
 * Conductor::songPosition less the offset. Most beat tests first let the music go and then set
 * that position by hand; one leaves the music playing and checks against its real clock.
 */
#include "tempra/data/options/NoteOffsetState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/options/OptionsFixture.h"
#include "tempra/data/options/OptionsState.h"
#include "tempra/objects/BGSprite.h"
#include "tempra/objects/SnowEmitter.h"

namespace {

using namespace options_test;
using flixel::FlxG;
using runtime::Dynamic;
using tempra::data::ClientPrefs;
using tempra::data::Conductor;
using tempra::data::options::NoteOffsetState;

class NoteOffsetStateTest : public OptionsTest {
 protected:
  // Set in the constructor because the base SetUp() consults it: the host must not start until
  // openScreen() asks for it.
  NoteOffsetStateTest() { startInSetUp = false; }
  void SetUp() override {
    OptionsTest::SetUp();
    writeLongOgg("assets/shared/music/offsetSong.ogg");
    fs::create_directories(root + "/assets/shared");
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    ClientPrefs::noteOffset = 0;
    ClientPrefs::lowQuality = false;
  }
  // Switched to from a running game, as the options screen does, so that
  // sounds playing before it reach its creation.
  NoteOffsetState* openScreen(const std::function<void()>& before = {}) {
    startHost();
    if (before) before();
    // Set right before the switch so that no transition delays it; two frames are then enough to
    // carry it out.
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::FlxG::switchState(flixel::util::typeLimit::NextState::of<NoteOffsetState>());
    frames(2);
    return screen();
  }
  // A sound playing as the screen opens (one that outlives the switch).
  static flixel::sound::FlxSound* keptSound() {
    flixel::sound::FlxSound* sound = FlxG::sound->play(Dynamic(tempra::Paths::sound("hitsound")));
    // Flixel destroys sounds that aren't persistent when the state changes.
    sound->persist = true;
    return sound;
  }
  NoteOffsetState* screen() const { return dynamic_cast<NoteOffsetState*>(state()); }
  // The music let go, so the song clock is the test's own.
  void ownTheClock() {
    FlxG::sound->music->stop();
    FlxG::sound->music = nullptr;
  }
  // Moves the song to a time in milliseconds and lets one frame react to it. It needs
  // ownTheClock() first, or playing music would have its own say in the position.
  void at(double ms) {
    Conductor::songPosition = ms;
    frame();
  }
};

TEST_F(NoteOffsetStateTest, TheScreenIsSetUpOverItsOwnCamerasAndMusic) {
  flixel::sound::FlxSound* before = nullptr;
  NoteOffsetState* s = openScreen([&] { before = keptSound(); });
  ASSERT_TRUE(s);
  EXPECT_FALSE(before->get_playing()) << "sounds paused";
  EXPECT_EQ(FlxG::cameras->list.size(), 3u);
  EXPECT_EQ(FlxG::camera, s->camGame.get());
  EXPECT_DOUBLE_EQ(s->camGame->scroll->x, 120);
  EXPECT_DOUBLE_EQ(s->camGame->scroll->y, 130);
  EXPECT_DOUBLE_EQ(s->camGame->zoom, 0.8);
  // A fully transparent background, so the game camera below remains visible.
  EXPECT_EQ(s->camHUD->bgColor, 0u);
  EXPECT_TRUE(s->persistentUpdate);
  EXPECT_DOUBLE_EQ(Conductor::get_bpm(), 128);
  ASSERT_TRUE(FlxG::sound->music);
  EXPECT_TRUE(FlxG::sound->music->looped);
  EXPECT_EQ(FlxG::sound->music->data(), tempra::Paths::music("offsetSong")->data);
  // Members are drawn in list order, so these indexes are the layers from back to front: five
  // pieces of scenery, the two characters, then the snow.
  const std::vector<std::string> scenery = {"sky", "stars", "bgBack", "bgFront", "groundnew"};
  for (size_t i = 0; i < scenery.size(); ++i) {
    auto* piece = dynamic_cast<tempra::objects::BGSprite*>(s->members.at(i).get());
    ASSERT_TRUE(piece) << i;
    EXPECT_EQ(piece->animation->get_curAnim()->name, scenery[i]) << i;
  }
  EXPECT_EQ(s->members.at(5).get(), s->gf.get());
  EXPECT_EQ(s->members.at(6).get(), s->boyfriend.get());
  auto* snow = dynamic_cast<tempra::objects::SnowEmitter*>(s->members.at(7).get());
  ASSERT_TRUE(snow);
  EXPECT_DOUBLE_EQ(snow->frequency, 0.05);
  EXPECT_FALSE(snow->alpha->active);
  // More divisions than milliseconds, 800 for a range of 500, so each step of one millisecond can
  // move the bar.
  EXPECT_EQ(s->timeBar->numDivisions, 800);
  EXPECT_DOUBLE_EQ(s->timeBar->min, 0);
  EXPECT_DOUBLE_EQ(s->timeBar->max, 500);
}

TEST_F(NoteOffsetStateTest, LowQualitySnowsHalfAsOften) {
  ClientPrefs::lowQuality = true;
  NoteOffsetState* s = openScreen();
  // The frequency is the time between flakes in seconds, so twice the number means half the snow.
  EXPECT_DOUBLE_EQ(dynamic_cast<tempra::objects::SnowEmitter*>(s->members.at(7).get())->frequency, 0.1);
}

TEST_F(NoteOffsetStateTest, TheOffsetMovesWithinItsRangeAndShowsItsWholeMilliseconds) {
  struct Case {
    const char* name;
    int from;
    int key;     // none: a frame without keys
    int frames;  // held this long; 1 is a tap
    int stored;
  };
  const Case cases[] = {
      {"left at 0", 0, kLeft, 1, 0},
      {"right at 500", 500, kRight, 1, 500},
      {"right held a second from 12", 12, kRight, 50, 63},
      {"reset", 240, kR, 1, 0},
      {"a saved 700 before any key", 700, 0, 1, 700},
  };
  for (const Case& c : cases) {
    // Has to be set before the screen opens, since the screen takes its starting value from it.
    ClientPrefs::noteOffset = c.from;
    NoteOffsetState* s = openScreen();
    ASSERT_TRUE(s) << c.name;
    if (c.key == 0)
      frame();
    else if (c.frames == 1)
      press(c.key);
    else
      hold(c.key, c.frames);
    // A second's hold ends "about" where it should: the last frame's step.
    EXPECT_NEAR(ClientPrefs::noteOffset, c.stored, c.frames > 1 ? 2 : 0) << c.name;
    // The text rounds down, while the stored number is rounded to the nearest. After a hold they
    // can differ by one, which is why the stored number is compared with the text for single
    // frames alone.
    EXPECT_EQ(s->timeTxt->get_text(),
              "Current offset: " + std::to_string(int(std::floor(s->barPercent))) + " ms")
        << c.name;
    if (c.frames == 1) {
      EXPECT_EQ(s->timeTxt->get_text(), "Current offset: " + std::to_string(c.stored) + " ms") << c.name;
    }
    // Drops the whole game so that the next case starts with a fresh one.
    game = nullptr;
  }
}

// 12.6 is stored as 13 but shown as 12. A tap that counted on from 12.6 would reach 13.6 and show
// 13; starting from the stored 13 it gives 14 in both places.
TEST_F(NoteOffsetStateTest, ATapStepsFromTheStoredNumberNotAHoldsFraction) {
  NoteOffsetState* s = openScreen();
  s->barPercent = 12.6;
  s->updateNoteDelay();
  EXPECT_EQ(ClientPrefs::noteOffset, 13);
  EXPECT_EQ(s->timeTxt->get_text(), "Current offset: 12 ms");
  press(kRight);
  EXPECT_EQ(ClientPrefs::noteOffset, 14);
  EXPECT_EQ(s->timeTxt->get_text(), "Current offset: 14 ms");
}

TEST_F(NoteOffsetStateTest, TheBarFollowsTheOffsetByName) {
  NoteOffsetState* s = openScreen();
  hold(kRight, 60);
  // One more frame lets the bar read the value left by the last step of the hold.
  frame();
  EXPECT_NEAR(s->timeBar->value, s->barPercent, 1e-9);
  EXPECT_GT(s->timeBar->value, 50);
}

TEST_F(NoteOffsetStateTest, EachBeatIsHandledOnceAndEveryFourthPulses) {
  NoteOffsetState* s = openScreen();
  ownTheClock();
  // At 128 beats a minute a beat lasts 60000 / 128 = 468.75 ms. The extra millisecond puts the
  // position safely past the beat.
  at(468.75 * 1 + 1);
  EXPECT_EQ(s->lastBeatHit, 1);
  EXPECT_DOUBLE_EQ(s->camGame->zoom, 0.8);
  at(468.75 * 2 + 1);
  EXPECT_EQ(s->lastBeatHit, 2);
  // The pulse jumps from 0.8 to about 0.95 and then eases back. The tolerance allows for the part
  // of the tween that has already run in this frame.
  EXPECT_NEAR(s->camGame->zoom, 0.95, 0.01);
  EXPECT_NEAR(s->beatText->alpha, 1, 0.05);
  EXPECT_LT(s->beatText->velocity->y, -140);
  flixel::tweens::FlxTween* zoom = s->zoomTween.get();
  ASSERT_TRUE(zoom);
  // Calls the handler again for the same beat. A second pulse would have replaced the tween, so
  // finding the same one shows that the repeat was ignored.
  s->curBeat = 2;
  s->beatHit();
  EXPECT_EQ(s->zoomTween.get(), zoom) << "a beat already handled does nothing";
  // Slightly more than a second, enough for both tweens to finish and for the screen to clear its
  // pointers to them.
  frames(55);
  EXPECT_NEAR(s->camGame->zoom, 0.8, 1e-6);
  EXPECT_EQ(s->zoomTween, nullptr);
  EXPECT_NEAR(s->beatText->alpha, 0, 1e-6);
  EXPECT_EQ(s->beatTween, nullptr);
}

TEST_F(NoteOffsetStateTest, TheCharactersDanceOnEvenBeatsOnly) {
  NoteOffsetState* s = openScreen();
  ownTheClock();
  // The companion's side after each of the beats 1 to 4, stored at index 0 to 3.
  std::vector<bool> sides;
  for (int beat = 1; beat <= 4; ++beat) {
    at(468.75 * beat + 1);
    sides.push_back(s->gf->danced);
  }
  // The companion sways to the other side at each dance: on beats 2 and 4.
  EXPECT_NE(sides[0], sides[1]) << "a dance on beat 2";
  EXPECT_EQ(sides[1], sides[2]) << "no dance on beat 3";
  EXPECT_NE(sides[2], sides[3]) << "a dance on beat 4";
}

// With an offset of 100 the first beat is due at 568.75 ms. The positions one millisecond to
// either side must give no beat, still -1, and then beat 1.
TEST_F(NoteOffsetStateTest, TheVisualBeatComesTheOffsetLater) {
  for (int offset : {0, 100}) {
    ClientPrefs::noteOffset = offset;
    NoteOffsetState* s = openScreen();
    ownTheClock();
    at(468.75 + offset - 1);
    EXPECT_EQ(s->lastBeatHit, -1) << offset;
    at(468.75 + offset + 1);
    EXPECT_EQ(s->lastBeatHit, 1) << offset;
    game = nullptr;
  }
}

// With the music really playing (the null backend's clock runs in real
// time, not on the fake frame clock) the first beat comes on the frame its
// time is reached, or the next one: never early, never a frame late.
TEST_F(NoteOffsetStateTest, WithRealPlaybackTheFirstBeatComesWithinAFrameOfTheMusic) {
  for (int offset : {0, 100}) {
    ClientPrefs::noteOffset = offset;
    NoteOffsetState* s = openScreen();
    ASSERT_TRUE(FlxG::sound->music && FlxG::sound->music->get_playing()) << offset;
    const double due = 468.75 + offset;
    std::vector<double> times;
    // Ends the loop after five seconds if no beat comes, so a stopped clock makes the test fail
    // instead of hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (s->lastBeatHit < 1 && std::chrono::steady_clock::now() < giveUp) {
      // Gives the real clock time to advance between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      frame();
      // Read after the frame, so it may already be past the due time although the frame itself saw
      // an earlier one. That is why the check below allows one frame of difference.
      times.push_back(FlxG::sound->music->get_time());
    }
    ASSERT_EQ(s->lastBeatHit, 1) << offset;
    // Finds the first frame at which the music had reached the due time. The beat's own frame is
    // the last one recorded, so the distance between the two is the delay in frames.
    size_t reached = 0;
    while (reached < times.size() && times[reached] < due) ++reached;
    ASSERT_LT(reached, times.size()) << "the beat came before the music reached " << due;
    EXPECT_LE(times.size() - 1 - reached, 1u) << offset << ": the beat came " << times.back() - due << " ms late";
    game = nullptr;
  }
}

TEST_F(NoteOffsetStateTest, BackResumesTheSoundsAndReturnsToANewHub) {
  flixel::sound::FlxSound* paused = nullptr;
  NoteOffsetState* s = openScreen([&] { paused = keptSound(); });
  ASSERT_FALSE(paused->get_playing());
  ownTheClock();
  // Beat 2 starts a zoom pulse, so that a tween is still running when the screen is left.
  at(468.75 * 2 + 1);
  ASSERT_TRUE(s->zoomTween);
  // Remembered before leaving, to check afterwards that this very tween was brought to its end.
  flixel::tweens::FlxTween* zoom = s->zoomTween.get();
  press(kEscape);
  EXPECT_TRUE(zoom->finished);
  // The sound was paused on entry, not stopped, so leaving can let it play on.
  EXPECT_TRUE(paused->get_playing());
  ASSERT_TRUE(FlxG::sound->music);
  EXPECT_EQ(FlxG::sound->music->data(), tempra::Paths::music("menuTheme")->data);
  EXPECT_DOUBLE_EQ(FlxG::sound->music->get_volume(), 0.7);
  // The press requests the switch; these frames carry it out.
  frames(2);
  EXPECT_TRUE(dynamic_cast<tempra::data::options::OptionsState*>(state()));
}

TEST_F(NoteOffsetStateTest, IsRegisteredWithItsMembers) {
  // Made by name but never switched to, so its members must be reachable before the scene has been
  // built.
  const Dynamic made =
      runtime::Type::createInstance(runtime::Type::resolveClass("tempra.data.options.NoteOffsetState"), {});
  ASSERT_NE(made.as<NoteOffsetState>(), nullptr);
  for (const char* member :
       {"boyfriend", "gf", "camHUD", "camGame", "camOther", "barPercent", "delayMin", "delayMax", "timeBarBG",
        "timeBar", "timeTxt", "beatText", "beatTween", "holdTime", "zoomTween", "lastBeatHit", "buildStage",
        "updateNoteDelay", "beatHit"})
    EXPECT_TRUE(runtime::Reflect::hasField(made, runtime::Symbol(member))) << member;
}

}  // namespace
