/*
 * Checks the preloader's layout, progress, fades and removal on a stage made for the test. The
 * fixture replaces the clock and the random source, so time moves only when a test changes `now`
 * and the pictures are repeatable. A test shows the preloader on the stage, sets the time and
 * calls enterFrame, or passes a percentage straight to update.
 */
#include "flixel/system/FlxPreloader.h"

#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/system/FlxVersion.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "support/Golden.h"

namespace {

using flixel::system::FlxBasePreloader;
using flixel::system::FlxPreloader;
using platform::display::Stage;
using runtime::Ref;

class FlxPreloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedClock = FlxBasePreloader::clock;
    savedRandom = FlxPreloader::random;
    // Both hooks are in place before show() creates a preloader, so its start time is already read
    // from `now`, here 1000 ms.
    FlxBasePreloader::clock = [this] { return now; };
    FlxPreloader::random = [] { return 0.5; };
    stage = runtime::make<Stage>(1280, 720);
  }
  void TearDown() override {
    // The hooks are static and the clock captures this fixture, so they must be put back before
    // the fixture dies.
    FlxBasePreloader::clock = savedClock;
    FlxPreloader::random = savedRandom;
  }
  Ref<FlxPreloader> show(double minDisplayTime) {
    Ref<FlxPreloader> p = runtime::make<FlxPreloader>(minDisplayTime);
    p->showOn(*stage);
    return p;
  }
  std::string version() const { return flixel::FlxG::VERSION->toString(); }

  double now = 1000;
  Ref<Stage> stage;
  std::function<double()> savedClock;
  std::function<double()> savedRandom;
};

TEST_F(FlxPreloaderTest, LayoutOnA1280By720Stage) {
  Ref<FlxPreloader> p = show(5);
  EXPECT_EQ(stage->scaleMode, "noScale");
  // The preloader works at half the stage size: 1280 / 2 = 640 and 720 / 2 = 360.
  EXPECT_EQ(p->_width, 640);
  EXPECT_EQ(p->_height, 360);
  EXPECT_EQ(p->_bmpBar->x, 4);
  EXPECT_EQ(p->_bmpBar->y, 349);
  EXPECT_EQ(p->_text->x, 2);
  EXPECT_EQ(p->_text->y, 338);
  // The logo is 100 pixels wide, so a scale of 1.8 makes it 180, half the layout height.
  EXPECT_DOUBLE_EQ(p->_logo->scaleX, 1.8);
  EXPECT_NEAR(p->_logo->get_width(), 180, 1e-9);
  EXPECT_NEAR(p->_logo->x + p->_logo->get_width() / 2, 320, 1e-9);
  EXPECT_NEAR(p->_logoGlow->y + p->_logoGlow->get_height() / 2, 180, 1e-9);
}

TEST_F(FlxPreloaderTest, PercentFollowsMinimumTimeAlone) {
  Ref<FlxPreloader> p = show(5);
  struct Step {
    double at;
    double bar;
    const char* percent;
    bool onStage;
  };
  // With a minimum of 5 s, 1000 ms is 20%. The bar grows to 632, and 99.98% reads "99%" because
  // the label cuts the fraction off instead of rounding.
  const Step steps[] = {
      {1000 + 1000, 632 * 0.2, "20%", true},
      {1000 + 2500, 632 * 0.5, "50%", true},
      {1000 + 4999, 632 * 0.9998, "99%", true},
      {1000 + 5000, 632, "100%", false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.percent);
    now = s.at;
    // These references are taken before the frame because the last step destroys the preloader,
    // while its bar and text are still to be read.
    Ref<platform::display::Bitmap> bar = p->_bmpBar;
    Ref<platform::text::TextField> text = p->_text;
    stage->enterFrame();
    EXPECT_NEAR(bar->scaleX, s.bar, 1e-9);
    EXPECT_EQ(text->get_text(), version() + " " + s.percent);
    EXPECT_EQ(!p->removed(), s.onStage);
  }
  EXPECT_TRUE(p->_destroyed);
  EXPECT_EQ(p->_buffer, nullptr);
  EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(FlxPreloaderTest, WithoutMinimumTheFirstFrameDrawsAllAndFinishes) {
  Ref<FlxPreloader> p = show(0);
  Ref<platform::display::Sprite> buffer = p->_buffer;
  Ref<platform::text::TextField> text = p->_text;
  stage->enterFrame();
  EXPECT_EQ(text->get_text(), version() + " 100%");
  EXPECT_NEAR(buffer->alpha, 0, 1e-9);
  EXPECT_TRUE(p->removed());
  stage->enterFrame();
  EXPECT_TRUE(p->_destroyed);
}

TEST_F(FlxPreloaderTest, LogoAlphaByPercent) {
  struct Case {
    double percent;
    double glow, logo, buffer;
  };
  // At 0.3 the glow's expected alpha is about -0.33: the formula's value is stored without being
  // clamped to zero. At 0.95 the whole buffer has faded to half.
  const Case cases[] = {
      {0.05, 0, 0, 1}, {0.12, 0.5, 0, 1}, {0.22, 0, 0.5, 1},   {0.3, (0.3 - 0.45) / 0.45, 1, 1},
      {0.45, 0, 1, 1}, {0.85, 0.5, 0, 1}, {0.95, 0.5, 0, 0.5},
  };
  // The percentages go straight to update, so neither the clock nor the minimum time of 100
  // matters here.
  Ref<FlxPreloader> p = show(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    p->update(c.percent);
    EXPECT_NEAR(p->_logoGlow->alpha, c.glow, 1e-9);
    EXPECT_NEAR(p->_logo->alpha, c.logo, 1e-9);
    EXPECT_NEAR(p->_buffer->alpha, c.buffer, 1e-9);
  }
  // Between 0.7 and 0.8 only the bar and the text move.
  p->update(0.75);
  // The 0.5 is left over from the 0.95 case, so this check depends on the loop having run first.
  EXPECT_NEAR(p->_logoGlow->alpha, 0.5, 1e-9);
}

TEST_F(FlxPreloaderTest, GoldenAtHalfWay) {
  stage = runtime::make<Stage>(320, 180);
  Ref<FlxPreloader> p = show(10);
  // 5000 ms of a 10 s minimum puts the picture at exactly 50%.
  now += 5000;
  stage->enterFrame();
  // The text depends on which fonts are registered; the picture is checked
  // without it and the text above.
  p->_text->visible = false;
  auto target = runtime::make<platform::display::BitmapData>(320, 180, false, 0xFF000000u);
  stage->render(*target);
  EXPECT_TRUE(testsupport::matchesGolden(target->toImage(), "flixel-graphics/preloader-50"));
}

}  // namespace
