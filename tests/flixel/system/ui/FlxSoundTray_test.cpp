/*
 * Follows the volume tray through its life: hidden, shown with bars lit for the volume, held, slid
 * out and hidden again, with the settings saved at that point. The fixture attaches one tray to
 * FlxG::sound on a stage of 1280 x 720, and the tests drive it by calling its show methods and
 * passing milliseconds to update. Layout, timer and saved values are then read straight from the
 * tray.
 */
#include "flixel/system/ui/FlxSoundTray.h"

#include <gtest/gtest.h>

#include "flixel/sound/SoundTestFixture.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxSaveTestFolder.h"
#include "platform/app/Stage.h"
#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"
#include "runtime/Anon.h"

namespace flixel::system::ui {
namespace {

using runtime::Dynamic;

class FlxSoundTrayTest : public sound_test::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    FlxAssets::registerDefaultFonts();
    platform::app::Stage::current().setSize(1280, 720);
    tray = runtime::make<FlxSoundTray>();
    // Silent by default, so that showing the tray leaves the log empty. The sound test switches
    // this off.
    tray->silent = true;
    FlxG::sound->attachSoundTray(tray.get());
  }
  void TearDown() override {
    // Later tests lay their games out on the stage's usual size.
    platform::app::Stage::current().setSize(1280, 720);
    SoundTest::TearDown();
  }

  int litBars() const {
    int lit = 0;
    // Adds 1 for each bar at exactly full alpha; a dimmed bar has another value and adds nothing.
    for (const auto& bar : tray->_bars) lit += bar->alpha == 1.0;
    return lit;
  }

  runtime::Ref<FlxSoundTray> tray;
};

TEST_F(FlxSoundTrayTest, StartsHiddenAboveTheTopWithTenRisingBars) {
  EXPECT_FALSE(tray->visible);
  EXPECT_FALSE(tray->active);
  EXPECT_LE(tray->y, -tray->get_height());
  ASSERT_EQ(tray->_bars.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_DOUBLE_EQ(tray->_bars[i]->x, 10 + 6 * i);
    // Each top is one pixel higher and each bar one pixel taller than the last, so all share the
    // bottom edge at (14 - i) + (i + 1) = 15.
    EXPECT_DOUBLE_EQ(tray->_bars[i]->y, 14 - i);
    EXPECT_DOUBLE_EQ(tray->_bars[i]->get_height(), i + 1);
  }
  EXPECT_DOUBLE_EQ(tray->_bg->get_width(), 80);
  EXPECT_DOUBLE_EQ(tray->scaleX, 2);
  // The panel is 80 wide and drawn at twice its size, hence 160.
  EXPECT_DOUBLE_EQ(tray->x, (1280 - 160) * 0.5);
}

TEST_F(FlxSoundTrayTest, LightsTheRoundedTenthsOfTheVolume) {
  struct Case {
    double volume;
    bool muted;
    int lit;
  };
  // Ten times the volume is rounded, halves upwards: 0.04 gives 0.4 and no bar, 0.05 gives 0.5 and
  // one, 0.95 gives 9.5 and ten. Mute lights none at any volume.
  for (Case c : {Case{0.04, false, 0}, Case{0.05, false, 1}, Case{0.95, false, 10}, Case{1.0, false, 10},
                 Case{0.5, false, 5}, Case{1.0, true, 0}}) {
    FlxG::sound->volume = c.volume;
    FlxG::sound->muted = c.muted;
    tray->showIncrement();
    EXPECT_EQ(litBars(), c.lit) << c.volume << (c.muted ? " muted" : "");
  }
}

TEST_F(FlxSoundTrayTest, PlaysItsSoundUnlessSilent) {
  tray->volumeDownSound = "assets/sounds/down";
  tray->showDecrement();
  EXPECT_TRUE(logged.empty());
  tray->silent = false;
  tray->showDecrement();
  EXPECT_EQ(logged.size(), 1u) << "the sound was asked for (it does not exist here)";
}

TEST_F(FlxSoundTrayTest, WideCaptionWidensThePanelAndRecentresTheBars) {
  tray->showAnim(1, std::nullopt, 1, "A MUCH LONGER CAPTION THAN VOLUME");
  const double w = tray->_label->textWidth() + 10;
  ASSERT_GT(w, 80) << "the caption is set in the engine's default font";
  EXPECT_DOUBLE_EQ(tray->_bg->get_width(), w);
  // The bars start 30 left of the middle, cut to a whole pixel. At the usual width of 80 this
  // gives 40 - 30 = 10, the start seen in the first test.
  EXPECT_DOUBLE_EQ(tray->_bars[0]->x, static_cast<int>(w / 2 - 30));
}

TEST_F(FlxSoundTrayTest, HoldsThenSlidesOutAndSavesOncePerHide) {
  SaveTestFolder folder;
  tray->save = runtime::make<util::FlxSave>();
  ASSERT_TRUE(tray->save->bind("tray"));
  FlxG::sound->volume = 0.7;
  tray->showIncrement();
  EXPECT_DOUBLE_EQ(tray->y, 0);
  tray->update(0);
  EXPECT_DOUBLE_EQ(tray->y, 0) << "a frame of 0 ms leaves it";
  // These 1000 ms use up the timer of 1. Sliding begins with the next update.
  tray->update(1000);
  EXPECT_DOUBLE_EQ(tray->y, 0) << "the frame that ends the timer does not move it yet";
  tray->update(1000);
  EXPECT_LT(tray->y, 0);
  EXPECT_TRUE(tray->visible);
  EXPECT_FALSE(tray->save->data->has("volume"));
  tray->update(1100);
  EXPECT_FALSE(tray->visible);
  EXPECT_FALSE(tray->active);
  EXPECT_DOUBLE_EQ(tray->save->data->get("volume").asFloat(), 0.7);
  EXPECT_FALSE(tray->save->data->get("mute").isTrue());
  // A different value is planted in the save, so that a second write of 0.7 would show.
  tray->save->data->set("volume", Dynamic(0.1));
  tray->update(1000);
  EXPECT_DOUBLE_EQ(tray->save->data->get("volume").asFloat(), 0.1) << "saved once, not every frame";
}

TEST_F(FlxSoundTrayTest, ShowingAgainWhileSlidingJumpsBackWithAFreshTimer) {
  tray->showIncrement();
  tray->update(1000);
  tray->update(500);
  ASSERT_LT(tray->y, 0);
  tray->showDecrement();
  EXPECT_DOUBLE_EQ(tray->y, 0);
  EXPECT_DOUBLE_EQ(tray->_timer, 1);
}

TEST_F(FlxSoundTrayTest, ScreenCenterFollowsTheStageWidthOnly) {
  tray->showIncrement();
  // An odd position that centring would not produce, to show that y is left alone while x is
  // worked out anew.
  tray->y = -3;
  platform::app::Stage::current().setSize(800, 600);
  tray->screenCenter();
  EXPECT_DOUBLE_EQ(tray->x, (800 - 160) * 0.5);
  EXPECT_DOUBLE_EQ(tray->y, -3);
}

}  // namespace
}  // namespace flixel::system::ui
