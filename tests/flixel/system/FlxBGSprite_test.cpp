/*
 * Checks the sprite that paints a camera's background: its graphic, the area it covers and its
 * link to a substate's colour. The drawing tests attach a sprite to one camera, call draw and read
 * the quad batch at the head of that camera's draw stack, so no rendering is needed.
 */
#include "flixel/system/FlxBGSprite.h"

#include <gtest/gtest.h>

#include "flixel/animation/SpriteFixture.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxSubState.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/FlxDrawQuadsItem.h"

namespace {

using flixel::FlxCamera;
using flixel::system::FlxBGSprite;
using flixel::graphics::tile::FlxDrawQuadsItem;
using runtime::Ref;

class FlxBGSpriteTest : public spritetest::SpriteTest {};

const FlxDrawQuadsItem* batchOf(FlxCamera& camera) {
  // The cast is unchecked: it holds only while the head is a quads item. An empty stack gives
  // null, which callers test for.
  return static_cast<const FlxDrawQuadsItem*>(camera.drawStackHead());
}

TEST_F(FlxBGSpriteTest, EachSpriteGetsItsOwnOnePixelGraphic) {
  auto a = runtime::make<FlxBGSprite>();
  auto b = runtime::make<FlxBGSprite>();
  ASSERT_TRUE(a->graphic->key && b->graphic->key);
  EXPECT_NE(*a->graphic->key, *b->graphic->key);
  // Searching backwards from index 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(a->graphic->key->rfind("bg_graphic_", 0), 0u);
  EXPECT_EQ(b->graphic->key->rfind("bg_graphic_", 0), 0u);
  EXPECT_EQ(a->scrollFactor->x, 0);
  EXPECT_EQ(a->scrollFactor->y, 0);
}

TEST_F(FlxBGSpriteTest, CoversTheVisibleViewOnePixelLarger) {
  auto camera = runtime::make<FlxCamera>(0, 0, 1280, 720, 1);
  camera->viewMarginX = 10;
  camera->viewMarginY = 0;
  auto sprite = runtime::make<FlxBGSprite>();
  sprite->setPosition(300, 300);
  sprite->set_camera(camera.get());
  sprite->draw();
  const FlxDrawQuadsItem* batch = batchOf(*camera);
  ASSERT_NE(batch, nullptr);
  ASSERT_EQ(batch->quadCount(), 1u);
  const auto& m = batch->transforms;
  // The margin comes off both sides: 1280 - 2 * 10 + 1 = 1261, and the height is 720 + 1 = 721.
  // The sprite's position of 300, 300 has no influence on the result.
  EXPECT_DOUBLE_EQ(m[0], 1261);  // a: the view width plus one
  EXPECT_DOUBLE_EQ(m[3], 721);   // d
  EXPECT_DOUBLE_EQ(m[4], 10);    // tx: starts at the margin
  EXPECT_DOUBLE_EQ(m[5], 0);
  camera->clearDrawStack();
}

TEST_F(FlxBGSpriteTest, InvisibleCamerasGetNoBackground) {
  auto camera = runtime::make<FlxCamera>(0, 0, 100, 100, 1);
  camera->visible = false;
  auto sprite = runtime::make<FlxBGSprite>();
  sprite->set_camera(camera.get());
  sprite->draw();
  const FlxDrawQuadsItem* batch = batchOf(*camera);
  // Either outcome counts as nothing drawn: no batch at all, or a batch without quads.
  EXPECT_TRUE(batch == nullptr || batch->quadCount() == 0u);
  camera->clearDrawStack();
}

TEST_F(FlxBGSpriteTest, SubStateColourSetsTheSpritesAlphaColourAndVisibility) {
  // The top byte 0x80 is 128, hence an alpha of 128/255; the remaining bytes are the black tint.
  auto half = runtime::make<flixel::FlxSubState>(0x80000000u);
  ASSERT_TRUE(half->_bgSprite);
  EXPECT_TRUE(half->_bgSprite->visible);
  EXPECT_NEAR(half->_bgSprite->alpha, 128.0 / 255.0, 1e-9);
  EXPECT_EQ(half->_bgSprite->color & 0xFFFFFFu, 0u);
  auto clear = runtime::make<flixel::FlxSubState>(0u);
  // Zero alpha hides the sprite, and a later opaque colour must show it again.
  EXPECT_FALSE(clear->_bgSprite->visible);
  clear->set_bgColor(0xFF336699u);
  EXPECT_TRUE(clear->_bgSprite->visible);
  EXPECT_EQ(clear->_bgSprite->color & 0xFFFFFFu, 0x336699u);
  EXPECT_EQ(clear->get_bgColor(), 0xFF336699u);
}

}  // namespace
