/*
 * Covers collections that hold one frame, made from a whole graphic, a region, another frame or an
 * empty size. They are kept per graphic and looked up by region, so the order of calls decides
 * whether a request builds a collection or returns an earlier one. The checks compare object
 * identity for that reuse and region strings for the cut.
 */
#include "flixel/graphics/frames/FlxImageFrame.h"

#include <gtest/gtest.h>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRect.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxImageFrame;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using runtime::Dynamic;
using runtime::Ref;

class FlxImageFrameTest : public graphicstest::GraphicsTest {
 protected:
  Ref<FlxGraphic> image(int w, int h, const char* key = "img") {
    return FlxG::bitmap->add(Dynamic(runtime::make<platform::display::BitmapData>(w, h, true, 0xFF808080)),
                             false, std::string(key));
  }
};

TEST_F(FlxImageFrameTest, EqualRegionsShareOneCollection) {
  Ref<FlxGraphic> g = image(100, 80);
  Ref<FlxImageFrame> whole = FlxImageFrame::fromGraphic(g);
  EXPECT_EQ(FlxImageFrame::fromGraphic(g), whole);
  EXPECT_EQ(FlxImageFrame::fromGraphic(g, FlxRect::get(0, 0, 100, 80)), whole);
  EXPECT_EQ(g->get_imageFrame(), whole);
  Ref<FlxImageFrame> part = FlxImageFrame::fromGraphic(g, FlxRect::get(1, 1, 10, 10));
  EXPECT_NE(part, whole);
  // Regions match within a tolerance, so an x that is off by 1e-8 finds the same collection.
  EXPECT_EQ(FlxImageFrame::fromGraphic(g, FlxRect::get(1 + 1e-8, 1, 10, 10)), part);
}

TEST_F(FlxImageFrameTest, ZeroSizeRegionIsFilledToTheGraphicEdge) {
  Ref<FlxGraphic> g = image(100, 80);
  Ref<FlxRect> region = FlxRect::get(10, 20, 0, 0);
  Ref<FlxImageFrame> frames = FlxImageFrame::fromGraphic(g, region);
  EXPECT_EQ(frames->get_frame()->frame->toString(), "(x: 10 | y: 20 | w: 90 | h: 60)");
  // The missing size is written into the caller's own rectangle: 100 - 10 = 90 and 80 - 20 = 60.
  EXPECT_EQ(region->toString(), "(x: 10 | y: 20 | w: 90 | h: 60)");
}

TEST_F(FlxImageFrameTest, EmptyAndRegularFramesNeverMix) {
  Ref<FlxGraphic> g = image(32, 32);
  Ref<FlxRect> size = FlxRect::get(0, 0, 32, 32);
  Ref<FlxImageFrame> empty = FlxImageFrame::fromEmptyFrame(g, size.get());
  EXPECT_EQ(FlxImageFrame::fromEmptyFrame(g, size.get()), empty);
  // Asked before a regular frame of this size exists, so the empty one is all that could be
  // returned by mistake.
  EXPECT_EQ(FlxImageFrame::findFrame(g.get(), *size), nullptr);
  Ref<FlxImageFrame> whole = FlxImageFrame::fromGraphic(g);
  EXPECT_NE(whole, empty);
  EXPECT_EQ(FlxImageFrame::findEmptyFrame(g.get(), *size), empty);
  EXPECT_EQ(FlxImageFrame::fromEmptyFrame(nullptr, size.get()), nullptr);
}

TEST_F(FlxImageFrameTest, FromFrameTakesOnlyTheRegion) {
  Ref<FlxGraphic> g = image(64, 64);
  Ref<FlxImageFrame> holder = FlxImageFrame::fromGraphic(g, FlxRect::get(0, 0, 20, 20));
  // The changes go to a copy, because the frame inside holder is shared by later requests for that
  // region.
  Ref<FlxFrame> turned = holder->get_frame()->copyTo();
  turned->frame->set(4, 4, 20, 10);
  turned->angle = -90;
  turned->offset->set(3, 3);
  Ref<FlxImageFrame> copy = FlxImageFrame::fromFrame(turned.get());
  EXPECT_EQ(copy->get_frame()->angle, 0);
  EXPECT_EQ(copy->get_frame()->offset->x, 0);
  EXPECT_EQ(copy->get_frame()->frame->toString(), "(x: 4 | y: 4 | w: 20 | h: 10)");
}

TEST_F(FlxImageFrameTest, BorderedCopyIsCachedAndInset) {
  // The returned graphic is not needed, since the calls below find the picture by its key.
  image(32, 32, "tile");
  Ref<FlxImageFrame> bordered =
      FlxImageFrame::fromBitmapAddSpacesAndBorders(Dynamic("tile"), FlxPoint::get(2, 2));
  ASSERT_NE(bordered, nullptr);
  // A border of 2 on both sides makes 32 + 4 = 36, and the frame is set in by 2 so that it still
  // covers 32 x 32 pixels.
  EXPECT_EQ(bordered->parent->width, 36);
  EXPECT_EQ(bordered->parent->key, "tile_Border:2_2");
  EXPECT_EQ(bordered->get_frame()->frame->toString(), "(x: 2 | y: 2 | w: 32 | h: 32)");
  EXPECT_EQ(bordered->border->x, 2);
  // The bordered picture is built once; the second call finds it cached.
  Ref<FlxImageFrame> again =
      FlxImageFrame::fromBitmapAddSpacesAndBorders(Dynamic("tile"), FlxPoint::get(2, 2));
  EXPECT_EQ(again->parent, bordered->parent);
}

}  // namespace
