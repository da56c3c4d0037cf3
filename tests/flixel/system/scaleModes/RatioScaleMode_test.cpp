/*
 * Checks how the scale modes turn a window size into a game size, a scale and an offset, for a
 * game of 1280 x 720. Each test first creates a GameArea, because the modes work from the sizes in
 * FlxG, and then calls onMeasure and reads the results from the mode. The alignment setters are
 * tried on a mode that has already been measured.
 */
#include "flixel/system/scaleModes/RatioScaleMode.h"

#include <gtest/gtest.h>

#include "flixel/FlxG.h"

namespace {

using flixel::FlxG;
using flixel::system::scaleModes::BaseScaleMode;
using flixel::system::scaleModes::RatioScaleMode;
using flixel::util::FlxHorizontalAlign;
using flixel::util::FlxVerticalAlign;

// A 1280 x 720 game, as the program has.
struct GameArea {
  // Saves the four global sizes and the destructor puts them back by index, so both must keep the
  // same order.
  GameArea() {
    saved = {FlxG::initialWidth, FlxG::initialHeight, FlxG::width, FlxG::height};
    FlxG::initialWidth = FlxG::width = 1280;
    FlxG::initialHeight = FlxG::height = 720;
  }
  ~GameArea() {
    FlxG::initialWidth = saved[0];
    FlxG::initialHeight = saved[1];
    FlxG::width = saved[2];
    FlxG::height = saved[3];
  }
  std::vector<int32_t> saved;
};

struct Fit {
  double w, h, scaleX, scaleY, x, y;
};

Fit fitOf(const BaseScaleMode& mode) {
  return {mode.gameSize->x, mode.gameSize->y, mode.scale->x, mode.scale->y, mode.offset->x, mode.offset->y};
}

TEST(RatioScaleMode, FitsTheGameIntoTheWindow) {
  GameArea area;
  // The smaller of the two ratios sets the size: in 2560 x 1080 the height gives 1080 * 1280 / 720
  // = 1920, and the spare 640 is split into 320 on each side. Sizes lose their fraction, so
  // 1365.33 becomes 1365, and the offset of 0.5 is rounded to 1. Filling takes the larger ratio,
  // and the overhang makes the offset negative: (800 - 1066) / 2 = -133.
  struct Case {
    int width, height;
    bool fillScreen;
    Fit fit;
  } cases[] = {
      {1280, 720, false, {1280, 720, 1, 1, 0, 0}},
      {1920, 1080, false, {1920, 1080, 1.5, 1.5, 0, 0}},
      {2560, 1080, false, {1920, 1080, 1.5, 1.5, 320, 0}},
      {800, 600, false, {800, 450, 0.625, 0.625, 0, 75}},
      {1366, 768, false, {1365, 768, 1365.0 / 1280, 768.0 / 720, 1, 0}},
      {800, 600, true, {1066, 600, 1066.0 / 1280, 600.0 / 720, -133, 0}},
  };
  for (const Case& c : cases) {
    auto mode = runtime::make<RatioScaleMode>(c.fillScreen);
    mode->onMeasure(c.width, c.height);
    Fit f = fitOf(*mode);
    EXPECT_EQ(std::vector<double>({f.w, f.h, f.x, f.y}), std::vector<double>({c.fit.w, c.fit.h, c.fit.x, c.fit.y}))
        << c.width << " x " << c.height << (c.fillScreen ? " filled" : "");
    EXPECT_DOUBLE_EQ(f.scaleX, c.fit.scaleX);
    EXPECT_DOUBLE_EQ(f.scaleY, c.fit.scaleY);
  }
}

TEST(RatioScaleMode, MinimisedWindowChangesNothing) {
  GameArea area;
  auto mode = runtime::make<RatioScaleMode>();
  mode->onMeasure(1920, 1080);
  // One side at zero or below is enough for the call to be ignored, so the results of the 1920 x
  // 1080 measurement remain.
  for (auto [w, h] : {std::pair{0, 600}, {800, 0}, {-5, -5}}) {
    mode->onMeasure(w, h);
    Fit f = fitOf(*mode);
    EXPECT_EQ(std::vector<double>({f.w, f.h, f.scaleX, f.x}), std::vector<double>({1920, 1080, 1.5, 0}));
  }
}

TEST(RatioScaleMode, MeasuresFromTheInitialGameSize) {
  GameArea area;
  auto mode = runtime::make<RatioScaleMode>();
  // The current size is spoiled on purpose. onMeasure must start from the initial size and write
  // it back.
  FlxG::width = 100;
  FlxG::height = 100;
  mode->onMeasure(2560, 1080);
  EXPECT_EQ(FlxG::width, 1280);
  EXPECT_EQ(mode->offset->x, 320);
}

TEST(BaseScaleMode, StretchesAndAlignsTheBars) {
  GameArea area;
  auto stretch = runtime::make<BaseScaleMode>();
  stretch->onMeasure(1000, 500);
  EXPECT_DOUBLE_EQ(stretch->scale->x, 1000.0 / 1280);
  EXPECT_DOUBLE_EQ(stretch->scale->y, 500.0 / 720);

  auto mode = runtime::make<RatioScaleMode>();
  mode->onMeasure(2560, 1080);
  // The setter moves the offset at once, with no new onMeasure. Of the spare 640, left takes 0 and
  // right takes all.
  mode->set_horizontalAlign(FlxHorizontalAlign::LEFT);
  EXPECT_EQ(mode->offset->x, 0);
  mode->set_horizontalAlign(FlxHorizontalAlign::RIGHT);
  EXPECT_EQ(mode->offset->x, 640);
  EXPECT_EQ(mode->gameSize->x, 1920);
  mode->onMeasure(800, 600);
  mode->set_verticalAlign(FlxVerticalAlign::TOP);
  EXPECT_EQ(mode->offset->y, 0);
  mode->set_verticalAlign(FlxVerticalAlign::BOTTOM);
  // 600 - 450 leaves 150 below the top edge.
  EXPECT_EQ(mode->offset->y, 150);
}

}  // namespace
