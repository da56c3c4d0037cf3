/*
 * Tests how sprites read, match and write pixels: hit tests, colour lookup, stamping, colour
 * replacement and the painted copy of the current frame. Point queries run from a world or screen
 * position, back through scroll, origin, angle and scale, to a pixel of the frame. Writes go
 * either to the sprite's graphic, as with stamp and replaceColor, or to separate frame pixels that
 * carry flips and tint. The dirty flag links the two: changes raise it and repainting the frame
 * pixels clears it.
 */
#include <gtest/gtest.h>

#include "flixel/FlxCamera.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/SpriteFixture.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Error.h"

namespace spritetest {
namespace {

using flixel::FlxCamera;
using flixel::FlxG;
using flixel::math::FlxPoint;

class FlxSpritePixelsTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    camera = runtime::make<FlxCamera>(0, 0, 100, 100, 1);
  }
  // A 4 x 4 sprite at (10, 10): opaque red, with a transparent pixel at (1, 1).
  Ref<FlxSprite> target() {
    auto pixels = bitmap(4, 4, 0xFFFF0000);
    pixels->setPixel32(1, 1, 0);
    auto sprite = runtime::make<FlxSprite>(10.0, 10.0);
    sprite->loadGraphic(Dynamic(pixels));
    // Keeps the position unrounded, so fractional test points relate to it exactly.
    sprite->pixelPerfectPosition = false;
    return sprite;
  }
  Ref<FlxCamera> camera;
};

TEST_F(FlxSpritePixelsTest, PixelsOverlapPointAgainstTheMask) {
  struct Case {
    double x, y, alpha;
    uint32_t mask;
    bool overlaps;
  } cases[] = {
      {10.5, 10.5, 1, 0xFF, true},  {11.5, 11.5, 1, 0x01, false},  // the transparent pixel
      {10.5, 10.5, 0.5, 0xFF, false}, {10.5, 10.5, 0.5, 127, true},  // 127.5 against the mask
      {9.5, 10.5, 1, 0, false},      {14.5, 10.5, 1, 0, false},      // outside the frame
  };
  // Pixel alpha is scaled by the sprite's alpha before the comparison: 255 * 0.5 = 127.5 fails
  // mask 255 but passes 127. Outside the frame even mask 0 finds nothing.
  for (const Case& c : cases) {
    Ref<FlxSprite> sprite = target();
    sprite->set_alpha(c.alpha);
    EXPECT_EQ(sprite->pixelsOverlapPoint(FlxPoint::get(c.x, c.y), c.mask, camera.get()), c.overlaps)
        << c.x << "," << c.y << " alpha " << c.alpha << " mask " << c.mask;
  }
}

TEST_F(FlxSpritePixelsTest, PixelReadsCountBothEdgesInsideButNeverReadPastThem) {
  Ref<FlxSprite> sprite = target();
  EXPECT_EQ(sprite->getPixelAt(FlxPoint::get(10, 10), camera.get()), 0xFFFF0000u);
  EXPECT_EQ(sprite->getPixelAt(FlxPoint::get(14, 12), camera.get()), 0u);  // x = frameWidth
  // The two results differ in meaning: 0 is a point still counted as inside, here on the right
  // edge where no pixel exists, and an empty value is a point outside the frame.
  EXPECT_EQ(sprite->getPixelAt(FlxPoint::get(14.01, 12), camera.get()), std::nullopt);
  camera->scroll->set(5, 0);
  // With a scroll of 5 the sprite starts at screen x 5, so 5.5 falls in its first column.
  EXPECT_EQ(sprite->getPixelAtScreen(FlxPoint::get(5.5, 10.5), camera.get()), 0xFFFF0000u);
}

TEST_F(FlxSpritePixelsTest, ScreenPointsUndoScaleAndAngle) {
  Ref<FlxSprite> sprite = target();
  sprite->scale->set(2, 2);
  sprite->set_angle(90);
  // The origin (2, 2) stays put; a point one scaled pixel right of it lies
  // half a frame pixel above it after the quarter turn is undone.
  auto p = sprite->transformScreenToPixels(FlxPoint::get(12 + 1, 12), camera.get());
  EXPECT_NEAR(p->x, 2, 1e-9);
  EXPECT_NEAR(p->y, 1.5, 1e-9);
  // The pivot lies at the position plus the origin, 10 + 2 = 12, and maps back to (2, 2) whatever
  // the scale and angle.
  auto simple = sprite->transformWorldToPixelsSimple(FlxPoint::get(12, 12));
  EXPECT_NEAR(simple->x, 2, 1e-9);
  EXPECT_NEAR(simple->y, 2, 1e-9);
}

TEST_F(FlxSpritePixelsTest, StampNeedsGraphicsOnBothSides) {
  auto bare = runtime::make<FlxSprite>();
  Ref<FlxSprite> sprite = target();
  for (auto [to, from] : {std::pair{sprite.get(), bare.get()}, std::pair{bare.get(), sprite.get()}}) {
    try {
      to->stamp(from);
      // Returning without an error is accepted only if both sprites have a graphic by then.
      if (to->graphic && from->graphic) continue;
      ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
      EXPECT_EQ(e.value().toString(), "Cannot stamp to or from a FlxSprite with no graphics.");
    }
  }
}

TEST_F(FlxSpritePixelsTest, StampLandsRelativeToTheCurrentFrame) {
  auto canvas = runtime::make<FlxSprite>();
  canvas->loadGraphic(Dynamic(bitmap(64, 32, 0)), true, 32, 32);
  canvas->animation->set_frameIndex(1);
  auto brush = runtime::make<FlxSprite>();
  brush->makeGraphic(2, 2, 0xFF00FF00);
  canvas->stamp(brush.get(), 2, 3);
  auto pixels = canvas->get_pixels();
  // Frame 1 starts at x 32 of the sheet, so a stamp at 2 lands at 34. The same spot in frame 0
  // must stay blank.
  EXPECT_EQ(pixels->getPixel32(34, 3), 0xFF00FF00u);
  EXPECT_EQ(pixels->getPixel32(2, 3), 0u);
  canvas->set_pixelPerfectRender(true);  // the plain copy path
  canvas->stamp(brush.get(), 10, 10);
  // The brush covers 42 to 43 and 10 to 11, and its far corner is checked. The bitmap fetched
  // before this stamp shows it, so stamping writes in place.
  EXPECT_EQ(pixels->getPixel32(43, 11), 0xFF00FF00u);
}

TEST_F(FlxSpritePixelsTest, ReplaceColorReportsChanges) {
  Ref<FlxSprite> sprite = target();
  sprite->dirty = false;
  EXPECT_EQ(sprite->replaceColor(0xFF0000FF, 0xFF00FF00), std::nullopt);
  EXPECT_FALSE(sprite->dirty);
  auto changed = sprite->replaceColor(0xFFFF0000, 0xFF00FF00, true);
  ASSERT_TRUE(changed.has_value());
  // 4 x 4 pixels less the transparent one. Without a match the result is empty, not a list of
  // length zero, and the sprite stays clean.
  EXPECT_EQ(changed->size(), 15u);
  EXPECT_TRUE(sprite->dirty);
  EXPECT_EQ(sprite->get_pixels()->getPixel32(0, 0), 0xFF00FF00u);
}

TEST_F(FlxSpritePixelsTest, SetPixelsReusesTheCachedGraphic) {
  auto pixels = bitmap(3, 3);
  auto cached = FlxG::bitmap->add(Dynamic(pixels), false, std::string("mine"));
  auto sprite = runtime::make<FlxSprite>();
  sprite->set_pixels(pixels);
  // The bitmap is already cached under another key, so its graphic is found and reused; an unknown
  // bitmap gets a new graphic with a generated key.
  EXPECT_EQ(sprite->graphic, cached);
  sprite->set_pixels(bitmap(2, 2));
  ASSERT_TRUE(sprite->graphic->key.has_value());
  EXPECT_TRUE(sprite->graphic->key->starts_with("pixels"));
  EXPECT_EQ(sprite->frameWidth, 2);
}

TEST_F(FlxSpritePixelsTest, FramePixelsFollowFlips) {
  auto pixels = bitmap(2, 1, 0xFFFF0000);
  pixels->setPixel32(1, 0, 0xFF0000FF);
  auto sprite = runtime::make<FlxSprite>();
  sprite->loadGraphic(Dynamic(pixels));
  sprite->set_flipX(true);
  auto painted = sprite->updateFramePixels();
  ASSERT_NE(painted, nullptr);
  // The source is red then blue, so blue in the first column proves that the flip was painted in.
  EXPECT_EQ(painted->getPixel32(0, 0), 0xFF0000FFu);
  EXPECT_FALSE(sprite->dirty);
}

TEST_F(FlxSpritePixelsTest, UseFramePixelsDrawsFromItsOwnGraphicInTileMode) {
  Ref<FlxSprite> sprite = target();
  sprite->set_useFramePixels(true);
  ASSERT_NE(sprite->_frameGraphic, nullptr);
  EXPECT_EQ(sprite->_frame->parent, sprite->_frameGraphic);
  sprite->set_useFramePixels(false);
  EXPECT_EQ(sprite->_frameGraphic, nullptr);
  EXPECT_EQ(sprite->_frame->parent, sprite->graphic);
}

TEST_F(FlxSpritePixelsTest, BlitModeAlwaysKeepsTintedFramePixels) {
  // The mode has to be set before the sprite is made, since a new sprite already reports
  // useFramePixels according to it.
  FlxG::renderTile = false;
  FlxG::renderBlit = true;
  auto sprite = runtime::make<FlxSprite>();
  EXPECT_TRUE(sprite->useFramePixels);
  // The setter returns the value that holds afterwards, not the one asked for.
  EXPECT_TRUE(sprite->set_useFramePixels(false));
  EXPECT_TRUE(sprite->useFramePixels);
  sprite->makeGraphic(2, 2, 0xFFFFFFFF);
  sprite->set_color(0xFF00FF00);
  sprite->drawFrame();
  ASSERT_NE(sprite->framePixels, nullptr);
  EXPECT_EQ(sprite->framePixels->getPixel32(0, 0), 0xFF00FF00u);
  EXPECT_EQ(sprite->get_pixels()->getPixel32(0, 0), 0xFFFFFFFFu);  // the shared graphic is untouched
}

}  // namespace
}  // namespace spritetest
