/*
 * Checks a progress bar in both render modes: blit mode, where the empty and filled parts are
 * painted into one bitmap, and tile mode, where the filled part is a clipped frame over the
 * sprite's own. A test picks the mode, makes a bar, sets a value, and reads back the fill
 * rectangle, the pixels or the use counts of the images. Images live in a shared cache under text
 * keys, so several tests look at who shares or holds a graphic. The rest covers ranges, callbacks,
 * following a parent's property and the text form.
 */
#include "flixel/ui/FlxBar.h"

#include <gtest/gtest.h>

#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/math/FlxRect.h"
#include "flixel/text/FlxText.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace bartest {
namespace {

using flixel::FlxG;
using flixel::ui::FlxBar;
using Dir = flixel::ui::FlxBarFillDirection;
using runtime::Dynamic;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxImageFrame;

// Makes bars of 100 x 10 pixels, so with the default range of 0 to 100 one unit of value is one
// pixel of fill.
class FlxBarTest : public graphicstest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    blit(false);
  }
  void TearDown() override {
    // The mode is held in static flags that outlive the test, so a test that ends in blit mode
    // must not pass it on to the next one.
    blit(false);
    GraphicsTest::TearDown();
  }
  // Sets the two flags as opposites. Tests switch the mode before they make a bar, because the
  // bar's images are set up for the mode in force.
  static void blit(bool on) {
    FlxG::renderBlit = on;
    FlxG::renderTile = !on;
  }
  static runtime::Ref<FlxBar> bar(Dir::Tag direction = Dir::LEFT_TO_RIGHT, double min = 0, double max = 100) {
    return runtime::make<FlxBar>(0, 0, Dynamic(Dir::of(direction)), 100, 10, Dynamic(), "", min, max);
  }
};

// One atlas holding both looks side by side, each 8 x 2 and split into two
// colours, so a test can tell which image and which half a pixel came from.
struct TwoLooks {
  static constexpr uint32_t backLeft = 0xFFAA0000, backRight = 0xFF00AA00;
  static constexpr uint32_t frontLeft = 0xFF0000AA, frontRight = 0xFFAAAA00;
  TwoLooks() {
    auto atlas = runtime::make<platform::display::BitmapData>(16, 2, true, 0u);
    const uint32_t colors[] = {backLeft, backRight, frontLeft, frontRight};
    // Steps of 4 pixels: i = 2 fills x 8 to 11, which is the left half of the front look.
    for (int i = 0; i < 4; ++i) atlas->fillRect({4.0 * i, 0, 4, 2}, colors[i]);
    graphic = FlxG::bitmap->add(runtime::toDynamic(atlas), true, std::string("two looks"));
    back = FlxImageFrame::fromGraphic(graphic, flixel::math::FlxRect::get(0, 0, 8, 2));
    front = FlxImageFrame::fromGraphic(graphic, flixel::math::FlxRect::get(8, 0, 8, 2));
  }
  runtime::Ref<FlxGraphic> graphic;
  runtime::Ref<FlxImageFrame> back, front;
};

// A whole-graphic look kept in the cache whatever its use count.
runtime::Ref<FlxImageFrame> solidLook(const std::string& key, uint32_t color) {
  auto bitmap = runtime::make<platform::display::BitmapData>(100, 10, true, color);
  auto graphic = FlxG::bitmap->add(runtime::toDynamic(bitmap), true, key);
  // Use counts are read after a bar has let go of a look, so the graphic must survive its last
  // use.
  graphic->persist = true;
  return FlxImageFrame::fromGraphic(graphic);
}

// Four divisions on 100 pixels are steps of 25, and a step counts only once it is full: 49.9 fills
// one and 24 fills none. From right to left, 30 starts at 100 - 30 = 70; from the inside out, 50
// starts at (100 - 50) / 2 = 25.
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
      // The clip rectangle belongs to the tile mode fill, and it is compared only where there is
      // something to show.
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
  // From right to left, 30 fills x 70 to 99, so 85 is inside the fill. At 10 the fill shrinks to x
  // 90 to 99, and 85 has to turn back to the empty colour.
  b->set_value(30);
  const auto& pixels = *b->graphic->bitmap;
  EXPECT_EQ(pixels.getPixel32(50, 5), 0xFF005100u);  // empty
  EXPECT_EQ(pixels.getPixel32(85, 5), 0xFF00F400u);  // filled
  b->set_value(10);  // the empty part is repainted before the filled one
  EXPECT_EQ(pixels.getPixel32(85, 5), 0xFF005100u);
  EXPECT_EQ(pixels.getPixel32(95, 5), 0xFF00F400u);
}

TEST_F(FlxBarTest, BlitModePaintsFrameLooks) {
  blit(true);
  TwoLooks looks;
  auto b = bar();
  b->set_backFrames(looks.back);
  b->set_frontFrames(looks.front);
  EXPECT_EQ(b->barWidth, 8);  // the bar takes the empty image's size
  EXPECT_EQ(b->barHeight, 2);
  EXPECT_FALSE(b->get_backFrames());  // frames are only kept in tile mode
  EXPECT_FALSE(b->get_frontFrames());
  struct Case {
    double value;
    std::vector<uint32_t> row;  // x 0..7, y 1
  } cases[] = {
      {75, {looks.frontLeft, looks.frontLeft, looks.frontLeft, looks.frontLeft, looks.frontRight,
            looks.frontRight, looks.backRight, looks.backRight}},
      {25, {looks.frontLeft, looks.frontLeft, looks.backLeft, looks.backLeft, looks.backRight, looks.backRight,
            looks.backRight, looks.backRight}},
  };
  // 75 fills 6 of 8 pixels and 25 fills 2. Both looks are clipped in place and not squeezed, so
  // pixel 5 shows the right half of the front. Going down from 75 to 25 also proves that the
  // uncovered pixels are repainted.
  for (const Case& c : cases) {
    b->set_value(c.value);
    const auto& pixels = *b->get_pixels();
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixels.getPixel32(x, 1), c.row[size_t(x)]) << c.value << " x " << x;
  }
}

TEST_F(FlxBarTest, BlitModeKeepsTheFillInStepWhenTheLookOrDivisionsChange) {
  blit(true);
  TwoLooks looks;
  auto b = bar();
  b->set_backFrames(looks.back);
  b->set_frontFrames(looks.front);
  // With 100 divisions this fills 49 hundredths of 8 pixels, nearly 4, so pixel 2 lies well inside
  // the fill.
  b->set_value(49.9);
  b->set_backFrames(looks.back);  // a new empty look must not wipe the fill
  EXPECT_EQ(b->get_pixels()->getPixel32(2, 0), looks.frontLeft);
  // No value is set afterwards, so changing the divisions must repaint the bar by itself. The
  // value 49.9 now covers one full quarter, pixels 0 and 1.
  b->set_numDivisions(4);  // the fill shrinks to one quarter: 2 of 8 pixels
  EXPECT_EQ(b->get_pixels()->getPixel32(1, 0), looks.frontLeft);
  EXPECT_EQ(b->get_pixels()->getPixel32(2, 0), looks.backLeft);
}

TEST_F(FlxBarTest, BlitModeNullFramesFallBackToTheBackgroundColours) {
  blit(true);
  auto b = bar();
  // Half full, so x 80 shows the empty part and x 20 the filled one after both looks are dropped.
  b->set_value(50);
  b->set_backFrames(nullptr);
  b->set_frontFrames(nullptr);
  EXPECT_EQ(b->get_pixels()->getPixel32(80, 5), 0xFF000000u);
  EXPECT_EQ(b->get_pixels()->getPixel32(20, 5), 0xFF00FF00u);
}

TEST_F(FlxBarTest, TileModeFrontFramesHoldOneUseOfTheirGraphic) {
  auto first = solidLook("first", 0xFF111111), second = solidLook("second", 0xFF222222);
  // Counts are taken before the bar exists, so the checks below see only what the bar adds or
  // gives back.
  const int firstUses = first->parent->get_useCount(), secondUses = second->parent->get_useCount();
  auto b = bar();
  b->set_value(30);
  b->set_frontFrames(first);
  EXPECT_EQ(first->parent->get_useCount(), firstUses + 1);
  // The new look is clipped to the current value at once, not shown full.
  ASSERT_TRUE(b->_frontFrame);
  EXPECT_DOUBLE_EQ(b->_frontFrame->frame->width, 30);
  EXPECT_EQ(b->_frontFrame->parent, first->parent);
  for (int i = 0; i < 2; ++i) {  // handing in the same frames again changes nothing
    b->set_frontFrames(second);
    EXPECT_EQ(first->parent->get_useCount(), firstUses);
    EXPECT_EQ(second->parent->get_useCount(), secondUses + 1);
  }
  b->set_frontFrames(nullptr);
  EXPECT_EQ(second->parent->get_useCount(), secondUses);
  EXPECT_FALSE(b->_frontFrame);
  // Drawing has to cope with a bar that has no front look at all.
  EXPECT_NO_THROW(b->draw());
  // The look is put back first so that destroy has a use to release; after the null above there
  // would be nothing to give back.
  b->set_frontFrames(first);
  b->destroy();  // destroying the bar releases its front look
  EXPECT_EQ(first->parent->get_useCount(), firstUses);
}

TEST_F(FlxBarTest, TileModeBackFramesBecomeTheSpritesFrames) {
  auto first = solidLook("first", 0xFF111111), second = solidLook("second", 0xFF222222);
  auto b = bar();
  b->set_backFrames(first);
  EXPECT_EQ(b->frames.get(), first.get());
  EXPECT_EQ(b->get_backFrames(), first);
  EXPECT_EQ(b->graphic, first->parent);
  // Scripts reach both looks as properties.
  const Dynamic self = runtime::toDynamic(b);
  // Setting by name has to do the same work as the setter: the new back look must end up as the
  // sprite's frames, not just in a stored field.
  runtime::Reflect::setProperty(self, runtime::Symbol("backFrames"), runtime::toDynamic(second));
  runtime::Reflect::setProperty(self, runtime::Symbol("frontFrames"), runtime::toDynamic(first));
  EXPECT_EQ(b->frames.get(), second.get());
  EXPECT_EQ(runtime::Reflect::getProperty(self, runtime::Symbol("backFrames")).as<FlxImageFrame>(), second.get());
  EXPECT_EQ(runtime::Reflect::getProperty(self, runtime::Symbol("frontFrames")).as<FlxImageFrame>(), first.get());
}

TEST_F(FlxBarTest, PercentReadsAndWrites) {
  auto b = bar(Dir::LEFT_TO_RIGHT, 0, 10);
  // 3.33 of a range of 10 is 33.3 percent, read back as the whole number 33. Note the difference
  // in what follows: a percentage above 100 leaves the value alone, but a value above the maximum
  // is moved to it.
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
  // The first three values all end at 0, as -5 is clamped, and the last three at 100. Each call
  // reports, even when the value does not change, and 50 reports nothing.
  for (double v : {0.0, 0.0, -5.0, 50.0, 100.0, 100.0, 200.0}) b->set_value(v);
  EXPECT_EQ(empties, 3);
  EXPECT_EQ(fills, 3);
  // The third argument makes the bar kill itself when it becomes empty, which is what the alive
  // check below sees.
  b->setCallbacks(nullptr, nullptr, true);  // null keeps the stored callbacks
  b->set_value(0);
  EXPECT_EQ(empties, 4);
  EXPECT_FALSE(b->alive);
}

// The limits are tested before any field is written. An equal pair and a reversed pair both throw,
// and min, max, range and value stay as they were.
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
  // The border is part of the cache key, so this bar gets a new image. Painting over the shared
  // one would have changed the other bar too.
  a->createFilledBar(0xFF112233, 0xFF445566, true, 0xFFFFFFFF, 2);
  EXPECT_NE(a->graphic, b->graphic);
  EXPECT_TRUE(FlxG::bitmap->checkCache(std::string("empty: 100x10:0xFF112233,border: 0xFFFFFFFFborderSize: 2")));
  a->createGradientBar({0xFF000000, 0xFFFFFFFF}, {0xFF00FF00, 0xFF0000FF});
  b->createGradientBar({0xFF000000, 0xFFFFFFFF}, {0xFF00FF00, 0xFF0000FF});
  // The same colours in the same order lead both bars to one cached gradient again.
  EXPECT_EQ(a->graphic, b->graphic);
}

TEST_F(FlxBarTest, FollowsAParentProperty) {
  auto parent = runtime::make<flixel::FlxSprite>();
  parent->health = 0.25;
  auto b = runtime::make<FlxBar>(0, 0, Dynamic(), 100, 10, runtime::toDynamic(parent), "health", 0.0, 1.0);
  // The bar reads its parent during update, so a change to health shows up only after the next
  // call.
  b->update(0);
  EXPECT_DOUBLE_EQ(b->value, 0.25);
  parent->health = 0.75;
  parent->set_x(40);
  // The offset is added to the parent's position: 40 + 5 = 45 on x and 0 - 3 = -3 on y.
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
  // Three failed reads give one warning, which keeps a wrong field name from filling the log frame
  // after frame.
  for (int i = 0; i < 3; ++i) b->update(0);
  EXPECT_DOUBLE_EQ(b->value, 60);
  EXPECT_EQ(warnings.lines.size(), 1u);
  // The parent is destroyed before it is handed over, and update still has to get through without
  // an error.
  parent->destroy();
  b->setParent(runtime::toDynamic(parent), "health");
  EXPECT_NO_THROW(b->update(0));
}

TEST_F(FlxBarTest, ABarWithoutLengthFillsNothing) {
  for (bool blitMode : {false, true}) {
    blit(blitMode);
    // With a width of 0 there are no pixels per percent, so half full is still a fill of 0 in both
    // modes.
    auto b = runtime::make<FlxBar>(0, 0, Dynamic(), 0, 10);
    b->set_value(50);
    EXPECT_DOUBLE_EQ(b->_filledBarRect.width, 0);
    EXPECT_NO_THROW(b->draw());
  }
}

TEST_F(FlxBarTest, DescribesItself) {
  auto b = bar(Dir::LEFT_TO_RIGHT, 0, 10);
  b->set_value(5);
  // The "%" entry is the value of one percent, 10 / 100 = 0.1, and not how full the bar is.
  // Likewise "px/%" is 100 pixels / 100 = 1.
  EXPECT_EQ(b->toString(), "(min: 0 | max: 10 | range: 10 | %: 0.1 | px/%: 1 | value: 5)");
}

}  // namespace
}  // namespace bartest
