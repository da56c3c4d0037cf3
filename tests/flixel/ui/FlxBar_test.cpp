#include "flixel/ui/FlxBar.h"

#include <gtest/gtest.h>

#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/text/FlxText.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"

namespace bartest {
namespace {

using flixel::FlxG;
using flixel::ui::FlxBar;
using Dir = flixel::ui::FlxBarFillDirection;
using runtime::Dynamic;

class FlxBarTest : public graphicstest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    blit(false);
  }
  void TearDown() override {
    blit(false);
    GraphicsTest::TearDown();
  }
  static void blit(bool on) {
    FlxG::renderBlit = on;
    FlxG::renderTile = !on;
  }
  static runtime::Ref<FlxBar> bar(Dir::Tag direction = Dir::LEFT_TO_RIGHT, double min = 0, double max = 100) {
    return runtime::make<FlxBar>(0, 0, Dynamic(Dir::of(direction)), 100, 10, Dynamic(), "", min, max);
  }
};

TEST_F(FlxBarTest, FillCases) {
  struct Case {
    Dir::Tag direction;
    int divisions;
    double value;
    double x, width;
  } cases[] = {
      {Dir::LEFT_TO_RIGHT, 100, 50, 0, 50},
      {Dir::LEFT_TO_RIGHT, 4, 50, 0, 50},
      {Dir::LEFT_TO_RIGHT, 4, 49.9, 0, 25},
      {Dir::LEFT_TO_RIGHT, 4, 24, 0, 0},
      {Dir::RIGHT_TO_LEFT, 100, 30, 70, 30},
      {Dir::HORIZONTAL_INSIDE_OUT, 100, 50, 25, 50},
      {Dir::LEFT_TO_RIGHT, 0, 50, 0, 50},  // no divisions means 100
  };
  for (bool blitMode : {false, true}) {
    blit(blitMode);
    for (const Case& c : cases) {
      auto b = bar(c.direction);
      b->set_numDivisions(c.divisions);
      b->set_value(c.value);
      EXPECT_DOUBLE_EQ(b->_filledBarRect.x, c.x) << c.direction << " " << c.value << " blit " << blitMode;
      EXPECT_DOUBLE_EQ(b->_filledBarRect.width, c.width) << c.direction << " " << c.value;
      if (!blitMode && c.width > 0) {
        EXPECT_DOUBLE_EQ(b->_filledFlxRect->x, c.x);
        EXPECT_DOUBLE_EQ(b->_filledFlxRect->width, c.width);
      }
    }
  }
}

TEST_F(FlxBarTest, BlitModePaintsBothParts) {
  blit(true);
  auto b = bar(Dir::RIGHT_TO_LEFT);
  b->set_value(30);
  const auto& pixels = *b->graphic->bitmap;
  EXPECT_EQ(pixels.getPixel32(50, 5), 0xFF005100u);  // empty
  EXPECT_EQ(pixels.getPixel32(85, 5), 0xFF00F400u);  // filled
  b->set_value(10);  // the empty part is repainted before the filled one
  EXPECT_EQ(pixels.getPixel32(85, 5), 0xFF005100u);
  EXPECT_EQ(pixels.getPixel32(95, 5), 0xFF00F400u);
}

TEST_F(FlxBarTest, PercentReadsAndWrites) {
  auto b = bar(Dir::LEFT_TO_RIGHT, 0, 10);
  b->set_value(3.33);
  EXPECT_EQ(b->get_percent(), 33);
  b->set_percent(50);
  EXPECT_DOUBLE_EQ(b->value, 5);
  b->set_percent(150);  // ignored
  EXPECT_DOUBLE_EQ(b->value, 5);
  b->set_value(1000);  // clamped
  EXPECT_DOUBLE_EQ(b->value, 10);
}

TEST_F(FlxBarTest, CallbacksAtTheEndsEveryTime) {
  auto b = bar();
  int empties = 0, fills = 0;
  b->setCallbacks(runtime::makeFunction([&](runtime::Args) { ++empties; return Dynamic(); }),
                  runtime::makeFunction([&](runtime::Args) { ++fills; return Dynamic(); }));
  for (double v : {0.0, 0.0, -5.0, 50.0, 100.0, 100.0, 200.0}) b->set_value(v);
  EXPECT_EQ(empties, 3);
  EXPECT_EQ(fills, 3);
  b->setCallbacks(nullptr, nullptr, true);  // null keeps the stored callbacks
  b->set_value(0);
  EXPECT_EQ(empties, 4);
  EXPECT_FALSE(b->alive);
}

TEST_F(FlxBarTest, AnEmptyRangeIsRefusedAndTheOldOneKept) {
  auto b = bar(Dir::LEFT_TO_RIGHT, 0, 10);
  b->set_value(4);
  try {
    b->setRange(5, 5);
    FAIL() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "FlxBar: max cannot be less than or equal to min");
  }
  EXPECT_THROW(b->setRange(6, 5), runtime::Error);
  EXPECT_DOUBLE_EQ(b->min, 0);
  EXPECT_DOUBLE_EQ(b->max, 10);
  EXPECT_DOUBLE_EQ(b->range, 10);
  EXPECT_DOUBLE_EQ(b->value, 4);
}

TEST_F(FlxBarTest, EqualBarsShareTheirImages) {
  auto a = bar(), b = bar();
  EXPECT_EQ(a->graphic, b->graphic);
  EXPECT_EQ(a->frontFrames->parent, b->frontFrames->parent);
  EXPECT_TRUE(FlxG::bitmap->checkCache(std::string("empty: 100x10:0xFF005100")));
  EXPECT_TRUE(FlxG::bitmap->checkCache(std::string("filled: 100x10:0xFF00F400")));
  a->createFilledBar(0xFF112233, 0xFF445566, true, 0xFFFFFFFF, 2);
  EXPECT_NE(a->graphic, b->graphic);
  EXPECT_TRUE(FlxG::bitmap->checkCache(std::string("empty: 100x10:0xFF112233,border: 0xFFFFFFFFborderSize: 2")));
  a->createGradientBar({0xFF000000, 0xFFFFFFFF}, {0xFF00FF00, 0xFF0000FF});
  b->createGradientBar({0xFF000000, 0xFFFFFFFF}, {0xFF00FF00, 0xFF0000FF});
  EXPECT_EQ(a->graphic, b->graphic);
}

TEST_F(FlxBarTest, FollowsAParentProperty) {
  auto parent = runtime::make<flixel::FlxSprite>();
  parent->health = 0.25;
  auto b = runtime::make<FlxBar>(0, 0, Dynamic(), 100, 10, runtime::toDynamic(parent), "health", 0.0, 1.0);
  b->update(0);
  EXPECT_DOUBLE_EQ(b->value, 0.25);
  parent->health = 0.75;
  parent->set_x(40);
  b->trackParent(5, -3);
  b->update(0);
  EXPECT_DOUBLE_EQ(b->value, 0.75);
  EXPECT_DOUBLE_EQ(b->x, 45);
  EXPECT_DOUBLE_EQ(b->y, -3);
}

TEST_F(FlxBarTest, AMissingParentPropertyKeepsTheLastValueAndLogsOnce) {
  graphicstest::LogCapture warnings(flixel::system::debug::log::LogStyle::WARNING());
  auto parent = runtime::make<flixel::FlxSprite>();
  auto b = bar();
  b->set_value(60);
  b->setParent(runtime::toDynamic(parent), "noSuchField");
  for (int i = 0; i < 3; ++i) b->update(0);
  EXPECT_DOUBLE_EQ(b->value, 60);
  EXPECT_EQ(warnings.lines.size(), 1u);
  parent->destroy();
  b->setParent(runtime::toDynamic(parent), "health");
  EXPECT_NO_THROW(b->update(0));
}

TEST_F(FlxBarTest, ABarWithoutLengthFillsNothing) {
  for (bool blitMode : {false, true}) {
    blit(blitMode);
    auto b = runtime::make<FlxBar>(0, 0, Dynamic(), 0, 10);
    b->set_value(50);
    EXPECT_DOUBLE_EQ(b->_filledBarRect.width, 0);
    EXPECT_NO_THROW(b->draw());
  }
}

TEST_F(FlxBarTest, DescribesItself) {
  auto b = bar(Dir::LEFT_TO_RIGHT, 0, 10);
  b->set_value(5);
  EXPECT_EQ(b->toString(), "(min: 0 | max: 10 | range: 10 | %: 0.1 | px/%: 1 | value: 5)");
}

}  // namespace
}  // namespace bartest
