/*
 * Plays the credits screen with simulated frames and checks its three timed parts: leaving on
 * Enter, the pop-up at 20 seconds, and the video that starts after one second. Game time comes
 * from counting frames, while the video runs on real time, so the video test sleeps between frames
 * and has a deadline. No video file is provided by the fixture, and a test that wants one writes
 * it before opening the screen. Leaving is recognised by the skipped flag or by the title turning
 * up among the states seen.
 */
#include "tempra/states/ZindleCredits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/audio/BackendChoice.h"
#include "runtime/Type.h"
#include "support/ClipWriter.h"
#include "tempra/Paths.h"
#include "tempra/objects/video/TempraVideoSprite.h"
#include "tempra/support/ScreenGame.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using runtime::Ref;
using tempra::states::ZindleCredits;

constexpr int kEnter = 13;

class ZindleCreditsTest : public game_test::ScreenGameTest {
 protected:
  // The last argument of 0 keeps a value that is already set, so another backend can be chosen
  // from outside.
  static void SetUpTestSuite() { setenv(platform::audio::BackendChoice::kOverrideVariable, "null", 0); }
  void SetUp() override {
    ScreenGameTest::SetUp();
    // Skipping in SetUp keeps the test body from running, though TearDown still runs.
    if (!tempra::objects::video::TempraVideoSprite::init()) GTEST_SKIP() << "libvlc cannot start here";
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    for (const char* file :
         {"assets/shared/images/menu/credits/hi.png", "assets/shared/images/menu/credits/hi.xml",
          "assets/shared/images/menu/common/controls_cutscene.png", "assets/shared/music/menuTheme.ogg"}) {
      fs::create_directories(fs::path(root) / fs::path(file).parent_path());
      fs::copy_file(fs::path(ZINDLE_BUILD_DIR) / file, fs::path(root) / file,
                    fs::copy_options::overwrite_existing);
    }
  }
  void TearDown() override {
    ScreenGameTest::TearDown();
    // Walks a copy of the list, so that a sprite leaving _videos during destroy() cannot upset the
    // loop.
    for (const auto& v :
         std::vector<runtime::Dynamic>(tempra::objects::video::TempraVideoSprite::_videos->items))
      if (auto* sprite = v.as<tempra::objects::video::TempraVideoSprite>()) sprite->destroy();
  }
  // Runs one frame after starting, and that frame already counts in holdTime.
  void openCredits() {
    start(flixel::FlxGame::InitialState::fromMaker(
        [] { return Ref<flixel::FlxState>(runtime::make<ZindleCredits>()); }));
    frame();
    ASSERT_NE(credits(), nullptr);
  }
  ZindleCredits* credits() const { return dynamic_cast<ZindleCredits*>(state()); }
  // Frames with a little real time between them, for the video's clock.
  void realFrames(int count) {
    for (int i = 0; i < count; ++i) {
      // At least 4 ms of real time pass for 20 ms of game time, so game time may run up to five
      // times as fast as the video.
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
      frame();
    }
  }
  // The names of the states seen over `count` frames.
  std::set<std::string> statesOver(int count) {
    // Collecting names over all the frames catches a state that has come and gone by the last one.
    std::set<std::string> seen;
    for (int i = 0; i < count; ++i) {
      frame();
      if (state()) seen.insert(runtime::Type::getClassName(state()->getClass()));
    }
    return seen;
  }
};

TEST_F(ZindleCreditsTest, EnterInTheFirstSecondLeavesAtOnceWithTheMenuMusicForTheTitle) {
  openCredits();
  tap(kEnter);
  // The switch may already have happened, in which case there is no credits screen left to ask.
  EXPECT_TRUE(credits() == nullptr || credits()->skipped);
  ASSERT_TRUE(FlxG::sound->music);
  EXPECT_TRUE(FlxG::sound->music->get_playing());
  EXPECT_EQ(FlxG::sound->music->data(), tempra::Paths::music("menuTheme")->data);
  EXPECT_EQ(FlxG::sound->music->get_volume(), 1);
  // Once: a second exit plays nothing more.
  if (ZindleCredits* screen = credits()) {
    // 0.3 serves as a mark: if exit() started the music again, the volume would be back at 1.
    FlxG::sound->music->set_volume(0.3);
    screen->exit();
    EXPECT_EQ(FlxG::sound->music->get_volume(), 0.3);
  }
  EXPECT_TRUE(statesOver(60).count("tempra.states.TitleState"));
}

TEST_F(ZindleCreditsTest, AMissingVideoWaitsForEnter) {
  openCredits();
  frames(100);  // 2 s
  ASSERT_NE(credits(), nullptr);
  EXPECT_FALSE(credits()->skipped);
  // 101 frames, the one from openCredits() and the 100 here, make 2.02 s. That is well past the
  // point where a video would have started.
  EXPECT_NEAR(credits()->holdTime, 101 * 0.02, 1e-6);
}

TEST_F(ZindleCreditsTest, ThePopUpRisesAt20SecondsWavesOnceAndSlidesAway) {
  openCredits();
  flixel::FlxSprite* hi = credits()->hiSprite.get();
  ASSERT_NE(hi, nullptr);
  ASSERT_NE(hi->animation->get_curAnim(), nullptr);
  flixel::animation::FlxAnimation* wave = hi->animation->get_curAnim();
  EXPECT_FALSE(wave->looped);
  EXPECT_TRUE(wave->paused);
  EXPECT_EQ(wave->frameRate, 24);
  EXPECT_EQ(hi->y, FlxG::height);
  EXPECT_DOUBLE_EQ(hi->x, (FlxG::width - hi->width) / 2);
  // One frame takes 19.995 to 20.015, so the threshold is crossed without playing 20 seconds.
  credits()->holdTime = 19.995;
  frame();
  // The counter is thrown far below zero, which keeps it from reaching 20 again during the rest of
  // the screen.
  EXPECT_EQ(credits()->holdTime, -111111);
  EXPECT_FALSE(wave->paused);
  frames(15);  // 0.3 s
  // Stops with its lower edge 20 below the bottom of the screen, not level with it.
  EXPECT_NEAR(hi->y, FlxG::height - hi->height + 20, 1e-6);
  // The limit of 100 frames, or 2 s, keeps an animation that never ends from hanging the test.
  for (int i = 0; i < 100 && !wave->finished; ++i) frame();
  ASSERT_TRUE(wave->finished);
  frames(51);  // 1 s
  EXPECT_NEAR(hi->y, FlxG::height, 1e-6);
  frames(100);
  EXPECT_LT(credits()->holdTime, -111000) << "once";
}

TEST_F(ZindleCreditsTest, TheVideoStartsAfterASecondFittedToTheWidthAndItsEndLeaves) {
  testsupport::Clip clip;
  clip.width = 64;
  clip.height = 36;
  clip.frames = 10;
  // Must be on disk before openCredits(), under the name the screen looks for.
  clip.write(root + "/assets/videos/VS_ZINDLE_WEEK_2.mp4");
  openCredits();
  // With the opening frame this makes 0.82 s, still short of the second after which the video
  // starts.
  realFrames(40);  // 0.8 s of game time
  EXPECT_FALSE(credits()->video->bitmap->isPlaying());
  // A real-time deadline: a video whose end is never reported fails the test after 8 s instead of
  // looping for ever.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  double shownWidth = 0;
  while (credits() && !credits()->skipped && std::chrono::steady_clock::now() < end) {
    realFrames(1);
    // The frame just run may have switched the state, so credits() is asked again before it is
    // used.
    if (credits() && credits()->video->bitmap && credits()->video->bitmap->isPlaying())
      shownWidth = credits()->video->width;
  }
  // Stays 0 if the video was never seen playing, so this also proves that it ran.
  EXPECT_NEAR(shownWidth, FlxG::width, 0.5);
  ASSERT_TRUE(credits() == nullptr || credits()->skipped) << "the video's end leaves";
  EXPECT_TRUE(statesOver(60).count("tempra.states.TitleState"));
}

}  // namespace
