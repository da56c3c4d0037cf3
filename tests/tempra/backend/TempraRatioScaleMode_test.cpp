/*
 * Checks how the scale mode fits a game size into a window and how a changed size reaches FlxG and
 * the cameras. FlxG is shared by the whole test process, so the fixture swaps in a 1280 x 720 game
 * with no cameras before each test and restores the old values after it. Where a test changes the
 * size and reads FlxG or the cameras, it calls updateGameSize in between.
 */
#include "tempra/backend/TempraRatioScaleMode.h"

#include <gtest/gtest.h>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"

namespace {

using flixel::FlxG;
using tempra::backend::TempraRatioScaleMode;

class ScaleModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {FlxG::width, FlxG::height, FlxG::initialWidth, FlxG::initialHeight};
    FlxG::width = FlxG::initialWidth = 1280;
    FlxG::height = FlxG::initialHeight = 720;
    cameras_ = FlxG::cameras->list;
    // The loop walks the saved copy because remove changes the live list. Passing false keeps the
    // cameras undestroyed, so TearDown can add them again.
    for (const auto& c : cameras_) FlxG::cameras->remove(c.get(), false);
    mode = runtime::make<TempraRatioScaleMode>();
  }
  void TearDown() override {
    for (const auto& c : std::vector(FlxG::cameras->list)) FlxG::cameras->remove(c.get(), false);
    for (const auto& c : cameras_) FlxG::cameras->add(c.get(), true);
    FlxG::width = saved_[0], FlxG::height = saved_[1], FlxG::initialWidth = saved_[2], FlxG::initialHeight = saved_[3];
  }
  runtime::Ref<TempraRatioScaleMode> mode;

 private:
  std::vector<int32_t> saved_;
  flixel::CameraList cameras_;
};

TEST_F(ScaleModeTest, FitsTheGameSizeIntoTheWindow) {
  struct Case {
    int w, h;
    double gameW, gameH;
  } cases[] = {{1920, 1080, 1920, 1080}, {1000, 1000, 1000, 562}, {2000, 720, 1280, 720}};
  // 1000 x 1000 is limited by its width: 1000 x 720 / 1280 is 562.5, expected as 562. 2000 x 720
  // is limited by its height: 720 x 1280 / 720 gives 1280.
  for (const Case& c : cases) {
    mode->updateGameSize(c.w, c.h);
    EXPECT_EQ(mode->gameSize->x, c.gameW) << c.w << "x" << c.h;
    EXPECT_EQ(mode->gameSize->y, c.gameH) << c.w << "x" << c.h;
  }
}

TEST_F(ScaleModeTest, AChangedWidthResizesTheFullSizeCamerasOnly) {
  auto full = runtime::make<flixel::FlxCamera>(0, 0, 1280, 720);
  auto small = runtime::make<flixel::FlxCamera>(0, 0, 300, 200);
  FlxG::cameras->add(full.get(), false);
  FlxG::cameras->add(small.get(), false);
  mode->set_width(960);
  EXPECT_EQ(mode->get_width(), 960);
  EXPECT_EQ(mode->get_height(), 720);
  mode->updateGameSize(1920, 1080);
  EXPECT_EQ(FlxG::width, 960);
  EXPECT_EQ(full->width, 960);
  EXPECT_EQ(full->height, 720);
  EXPECT_EQ(small->width, 300);
  EXPECT_EQ(mode->gameSize->x, 1440) << "4:3 in 1920 x 1080";
  // The full camera is 960 wide by now and must still be followed back to 1280.
  mode->resetSize();
  mode->updateGameSize(1920, 1080);
  EXPECT_EQ(FlxG::width, 1280);
  EXPECT_EQ(FlxG::height, 720);
  EXPECT_EQ(full->width, 1280);
}

TEST_F(ScaleModeTest, SizesOfZeroOrLessChangeNothing) {
  mode->set_width(800);
  // The setters answer with the size set so far: 800 for the width, and nothing for the height,
  // which was never set and still reads as the game's 720.
  EXPECT_EQ(mode->set_width(0), std::optional<int32_t>(800));
  EXPECT_EQ(mode->set_height(-5), std::nullopt);
  EXPECT_EQ(mode->get_width(), 800);
  EXPECT_EQ(mode->get_height(), 720);
}

}  // namespace
