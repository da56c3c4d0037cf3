/*
 * Draws small sprites to a private 100 x 100 camera and inspects what they queued there instead of
 * comparing rendered images. A draw appends a quad to the batch at the head of the camera's draw
 * stack; quads() counts that batch and matrix() reads back its last transform. The stack keeps
 * growing until clearDrawStack, so a test that counts the quads of a later draw clears it first.
 * Other tests check the state that feeds a draw: clip rectangle, colour transform, flips and
 * on-screen bounds. The last test covers two sprites that show the same frame object.
 */
#include <gtest/gtest.h>

#include <array>

#include "flixel/FlxCamera.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/SpriteFixture.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/graphics/tile/FlxDrawQuadsItem.h"
#include "flixel/math/FlxRect.h"
#include "runtime/Reflect.h"
#include "runtime/Symbol.h"

namespace spritetest {
namespace {

using flixel::FlxCamera;
using flixel::FlxG;
using flixel::graphics::tile::FlxDrawQuadsItem;
using flixel::math::FlxRect;

// A sprite of one 10 x 10 frame drawn to a 100 x 100 camera of its own.
class FlxSpriteDrawTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    camera = runtime::make<FlxCamera>(0, 0, 100, 100, 1);
    sprite = runtime::make<FlxSprite>();
    sprite->makeGraphic(10, 10);
    // Left on, this could floor positions such as 99.5 or -9.5 before the culling and matrix code
    // sees them.
    sprite->pixelPerfectPosition = false;
    sprite->set_camera(camera.get());
  }
  void TearDown() override {
    camera->clearDrawStack();
    // The sprite owns the uncached graphic its frame pixels are drawn from.
    sprite->destroy();
    SpriteTest::TearDown();
  }
  // Only the head batch is counted, and the cast assumes that it holds quads. An empty stack gives
  // 0.
  size_t quads() const {
    auto* batch = static_cast<FlxDrawQuadsItem*>(camera->drawStackHead());
    return batch ? batch->quadCount() : 0;
  }
  // The matrix (a, b, c, d, tx, ty) of the last quad drawn.
  std::array<double, 6> matrix() const {
    auto* batch = static_cast<FlxDrawQuadsItem*>(camera->drawStackHead());
    std::array<double, 6> m{};
    // Each quad takes six entries, so the last six belong to the newest one. With nothing drawn
    // the result is all zeros, which makes a matrix comparison fail instead of reading out of
    // range.
    if (!batch || batch->transforms.size() < 6) return m;
    for (size_t i = 0; i < 6; ++i) m[i] = batch->transforms[batch->transforms.size() - 6 + i];
    return m;
  }
  Ref<FlxCamera> camera;
  Ref<FlxSprite> sprite;
};

void expectMatrix(const std::array<double, 6>& m, const std::array<double, 6>& expected) {
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(m[i], expected[i], 1e-4) << "entry " << i;
}

TEST_F(FlxSpriteDrawTest, MatrixPlacesFlipsScalesAndRotates) {
  sprite->setPosition(10, 20);
  sprite->scale->set(2, 2);
  sprite->set_angle(90);
  // Follow the frame's corner (0, 0): relative to the origin it is (-5, -5), scaled (-10, -10),
  // turned (10, -10), and placed (25, 15). Those are the last two entries expected below.
  sprite->draw();
  ASSERT_EQ(quads(), 1u);
  // Origin (5, 5): scaled about it, turned a quarter, placed at (15, 25).
  expectMatrix(matrix(), {0, 2, -2, 0, 25, 15});

  camera->clearDrawStack();
  sprite->set_angle(0);
  sprite->scale->set(1, 1);
  sprite->set_flipX(true);
  camera->scroll->set(4, 0);
  sprite->scrollFactor->set(0.5, 1);
  sprite->draw();
  // The mirrored frame runs leftwards from its right edge at 10 + 10, and the scroll of 4 counts
  // half under a scroll factor of 0.5, which takes off 2.
  expectMatrix(matrix(), {-1, 0, 0, 1, 10 + 10 - 2, 20});
}

TEST_F(FlxSpriteDrawTest, BakedRotationCarriesNoTurn) {
  sprite->loadRotatedGraphic(Dynamic(bitmap(10, 10)), 16);
  sprite->pixelPerfectPosition = false;
  sprite->set_angle(45);
  sprite->draw();
  auto m = matrix();
  // The turn is already painted into the chosen frame. Any sine term here would rotate the picture
  // a second time.
  EXPECT_DOUBLE_EQ(m[1], 0);
  EXPECT_DOUBLE_EQ(m[2], 0);
}

TEST_F(FlxSpriteDrawTest, PixelPerfectRenderFloorsTheTranslation) {
  struct Case {
    double x, tx;
  } cases[] = {{10.7, 10}, {-0.3, -1}};
  // The case -0.3 to -1 separates flooring from truncation, which would give 0.
  sprite->set_pixelPerfectRender(true);
  for (const Case& c : cases) {
    camera->clearDrawStack();
    sprite->set_x(c.x);
    sprite->draw();
    EXPECT_DOUBLE_EQ(matrix()[4], c.tx) << c.x;
  }
}

TEST_F(FlxSpriteDrawTest, AlphaZeroDrawsNothingAndLeavesFramePixelsAlone) {
  sprite->set_alpha(0);
  sprite->useFramePixels = true;
  sprite->dirty = true;
  sprite->draw();
  EXPECT_EQ(quads(), 0u);
  // An invisible sprite leaves draw before its frame pixels are repainted. The flag has to
  // survive, or the sprite would show stale pixels once it becomes visible again.
  EXPECT_TRUE(sprite->dirty);
  sprite->set_alpha(0.001);
  sprite->draw();
  EXPECT_EQ(quads(), 1u);
}

TEST_F(FlxSpriteDrawTest, CullingUsesTruncatedScrollAndStrictEdges) {
  struct Case {
    double x, scroll, scrollFactor;
    bool onScreen;
  } cases[] = {
      {-10, 0, 1, false},    // right edge on the view's left edge
      {-9.5, 0, 1, true},
      {100, 0, 1, false},    // left edge on the view's right edge
      {99.5, 0, 1, true},
      {0, 10.7, 1, false},   // scroll 10.7 counts as 10: the sprite ends at 0
      {0, 10.7, 0.5, true},  // 5.35 counts as 5
  };
  for (const Case& c : cases) {
    camera->scroll->set(c.scroll, 0);
    sprite->scrollFactor->set(c.scrollFactor, 1);
    sprite->set_x(c.x);
    EXPECT_EQ(sprite->isOnScreen(camera.get()), c.onScreen) << c.x << " scroll " << c.scroll;
  }
  // Drawing applies the same culling: with the last case's scroll still set the sprite starts at
  // 195, well right of the 100-wide view.
  sprite->set_x(200);
  sprite->draw();
  EXPECT_EQ(quads(), 0u);
}

TEST_F(FlxSpriteDrawTest, ScreenBoundsAreRotatedAboutTheScaledOrigin) {
  sprite->set_angle(90);
  sprite->scale->set(2, 1);
  auto r = sprite->getScreenBounds(nullptr, camera.get());
  // Scaling comes first, making 20 x 10, and the quarter turn then swaps the sides. Turning first
  // would leave 20 x 10.
  EXPECT_NEAR(r->width, 10, 1e-9);
  EXPECT_NEAR(r->height, 20, 1e-9);
}

TEST_F(FlxSpriteDrawTest, ClipRectIsRoundedInPlaceAndAppliedOnDraw) {
  auto rect = FlxRect::get(0.4, 0.6, 10.5, 3.49);
  // The setter rounds the caller's own rectangle, so whoever passes one in sees it change; a half
  // goes up, as 10.5 to 11 shows.
  sprite->set_clipRect(rect);
  EXPECT_EQ(rect->x, 0);
  EXPECT_EQ(rect->y, 1);
  EXPECT_EQ(rect->width, 11);
  EXPECT_EQ(rect->height, 3);
  EXPECT_EQ(sprite->_frame->frame->height, 10);  // only the next draw clips
  sprite->draw();
  EXPECT_EQ(sprite->_frame->frame->height, 3);
  auto clipped = sprite->_frame;
  sprite->draw();
  // An unchanged clip rectangle reuses the clipped frame instead of building a new one for each
  // draw.
  EXPECT_EQ(sprite->_frame, clipped);
  sprite->set_clipRect(nullptr);
  sprite->draw();
  EXPECT_EQ(sprite->_frame->frame->height, 10);
}

TEST_F(FlxSpriteDrawTest, AlphaAndColourSettersUpdateTheTransform) {
  EXPECT_EQ(sprite->set_alpha(1.5), 1);
  sprite->dirty = false;
  sprite->set_alpha(1);
  sprite->set_color(0xFFFFFFFF);
  // Assigning the values already held must not mark the sprite dirty, which would cost a needless
  // repaint.
  EXPECT_FALSE(sprite->dirty);
  sprite->set_color(0xFF00FF00);
  EXPECT_TRUE(sprite->dirty);
  EXPECT_DOUBLE_EQ(sprite->colorTransform.redMultiplier, 0);
  EXPECT_DOUBLE_EQ(sprite->colorTransform.greenMultiplier, 1);
  EXPECT_TRUE(sprite->useColorTransform);
  sprite->set_color(0x00FFFFFF);  // only the RGB part counts
  EXPECT_FALSE(sprite->useColorTransform);
  // NaN compares false with both limits, so a simple range check might let it through; the setter
  // yields 0.
  EXPECT_EQ(sprite->set_alpha(std::nan("")), 0);
}

TEST_F(FlxSpriteDrawTest, SetColorTransformRoundsTheColour) {
  sprite->setColorTransform(0.5, 1, 1, 2);
  // 0.5 * 255 = 127.5 rounds to 0x80 in the colour, while the multiplier keeps the exact 0.5. The
  // alpha of 2 is clamped to 1.
  EXPECT_EQ(sprite->color, 0xFF80FFFFu);
  EXPECT_EQ(sprite->alpha, 1);
  EXPECT_DOUBLE_EQ(sprite->colorTransform.redMultiplier, 0.5);
  EXPECT_DOUBLE_EQ(sprite->colorTransform.alphaMultiplier, 1);
  EXPECT_TRUE(sprite->hasColorTransform());
  // All multipliers are neutral here, so the alpha offset of 10 alone has to switch the transform
  // on.
  sprite->setColorTransform(1, 1, 1, 1, 0, 0, 0, 10);
  EXPECT_TRUE(sprite->useColorTransform);
  sprite->setColorTransform();
  EXPECT_FALSE(sprite->hasColorTransform());
}

TEST_F(FlxSpriteDrawTest, FlipChecksCombineSpriteFrameAndAnimation) {
  sprite->privateFrame()->flipX = true;
  sprite->set_flipX(true);
  // Flips cancel in pairs: sprite and frame give no flip, and the animation's flip added below
  // makes three, which is a flip again.
  EXPECT_FALSE(sprite->checkFlipX());
  sprite->animation->add("f", std::vector<int32_t>{0}, 30, true, true, false);
  sprite->animation->play("f");
  // Showing a frame can replace the sprite's private copy, so the flag is set again after play.
  sprite->privateFrame()->flipX = true;
  EXPECT_TRUE(sprite->checkFlipX());
  EXPECT_FALSE(sprite->checkFlipY());
}

TEST_F(FlxSpriteDrawTest, SimpleRenderNeedsPixelPerfectRendering) {
  EXPECT_FALSE(sprite->isSimpleRenderBlit());
  sprite->set_pixelPerfectRender(true);
  EXPECT_TRUE(sprite->isSimpleRenderBlit());
  EXPECT_FALSE(sprite->isSimpleRender(camera.get()));  // tile mode never copies
  sprite->scale->set(1, 2);
  EXPECT_FALSE(sprite->isSimpleRenderBlit());
}

TEST_F(FlxSpriteDrawTest, ASpriteWithoutGraphicShowsTheDefaultImage) {
  auto bare = runtime::make<FlxSprite>();
  bare->set_camera(camera.get());
  bare->draw();
  ASSERT_NE(bare->graphic, nullptr);
  EXPECT_EQ(bare->graphic->key, std::string(FlxSprite::DEFAULT_IMAGE));
  EXPECT_EQ(bare->get_width(), bare->graphic->width);
  EXPECT_GT(bare->get_width(), 0);
}

TEST_F(FlxSpriteDrawTest, ADestroyedGraphicIsReplacedOnceKeepingTheHitbox) {
  // A size unlike the 10 x 10 frame, so that a hitbox reset by the replacement image would be
  // noticed.
  sprite->setSize(33, 44);
  sprite->graphic->destroy();
  LogCapture errors(LogStyle::ERROR());
  sprite->draw();
  // The first draw has already swapped in the placeholder, so this one finds a live graphic and
  // logs nothing more.
  sprite->draw();
  EXPECT_EQ(errors.lines,
            std::vector<std::string>{"Cannot render a destroyed graphic, the placeholder image will be used instead"});
  EXPECT_EQ(sprite->graphic->key, std::string(FlxSprite::DEFAULT_IMAGE));
  EXPECT_EQ(sprite->get_width(), 33);
  EXPECT_EQ(sprite->get_height(), 44);
}

TEST_F(FlxSpriteDrawTest, WhatOneSpriteDoesToASharedFrameNeverReachesTheOther) {
  // Two sprites on the frames of one strip; after something happens to the
  // first, the second still draws its whole 10 x 10 frame, unflipped.
  struct Case {
    const char* what;
    void (*toFirst)(FlxSprite& first);
    bool firstDraws;
  };
  const Case cases[] = {
      {"a clip rectangle",
       [](FlxSprite& first) { first.set_clipRect(FlxRect::get(0, 0, 4, 3)); }, true},
      {"destroy", [](FlxSprite& first) { first.destroy(); }, false},
      {"a script's read, then writes",
       [](FlxSprite& first) {
         // Reading the field by name hands the script a copy private to this sprite, so the writes
         // that follow stay away from the shared frame.
         Dynamic read = runtime::Reflect::field(runtime::toDynamic(&first), runtime::Symbol("_frame"));
         auto* drawn = read.as<flixel::graphics::frames::FlxFrame>();
         drawn->frame->set(0, 0, 2, 2);
         drawn->flipX = true;
         drawn->offset->set(5, 5);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<FlxSprite> first = strip(2);
    auto second = runtime::make<FlxSprite>();
    second->loadGraphicFromSprite(first.get());
    for (FlxSprite* s : {first.get(), second.get()}) {
      s->pixelPerfectPosition = false;
      s->set_camera(camera.get());
      s->animation->set_frameIndex(1);
    }
    // The cases mean something only if both sprites really start on one frame object.
    ASSERT_EQ(first->_frame, second->_frame);
    c.toFirst(*first);
    if (c.firstDraws) first->draw();
    // Removes the quad of the first sprite, so the count of 1 below belongs to the second alone.
    camera->clearDrawStack();
    second->draw();
    ASSERT_EQ(quads(), 1u);
    auto* batch = static_cast<FlxDrawQuadsItem*>(camera->drawStackHead());
    // Frame 1 of the strip starts at x 10 and has its full size, whatever happened to the first
    // sprite.
    EXPECT_EQ(batch->rects, (std::vector<float>{10, 0, 10, 10}));
    expectMatrix(matrix(), {1, 0, 0, 1, 0, 0});
    EXPECT_EQ(second->_frame, second->frames->frames[1]);
    EXPECT_FALSE(second->_frame->flipX);
    camera->clearDrawStack();
    second->destroy();
    if (c.firstDraws) first->destroy();
  }
}

}  // namespace
}  // namespace spritetest
