/*
 * Draws tiled sprites and checks the geometry they produce, then the pixels. Setters mark a
 * sprite's drawing data stale through regen and draw() rebuilds it, so the tests call draw()
 * before they read vertices, uvtData or graphicVisible. The fixture supplies a camera and a helper
 * that ties a sprite to it and records the sprite for destruction. The last two tests use cameras
 * of their own and compare a blitted row and a GL picture with what the wrapping should give.
 */
#include "flixel/addons/display/FlxTiledSprite.h"

#include <gtest/gtest.h>

#include "flixel/addons/AddonFixture.h"
#include "flixel/graphics/tile/FlxDrawTrianglesItem.h"
#include "flixel/math/FlxRect.h"
#include "platform/display/BitmapData.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace addontest {
namespace {

using flixel::addons::display::FlxTiledSprite;
using flixel::graphics::tile::FlxDrawTrianglesItem;
using flixel::math::FlxRect;

class FlxTiledSpriteTest : public AddonTest {
 protected:
  void SetUp() override {
    AddonTest::SetUp();
    camera = make<FlxCamera>(0, 0, 400, 300, 1);
  }
  // Queued draws are dropped before the sprites behind them are destroyed, and the base fixture is
  // taken down last, in reverse of SetUp.
  void TearDown() override {
    camera->clearDrawStack();
    for (auto& s : made) s->destroy();
    AddonTest::TearDown();
  }
  Ref<FlxTiledSprite> tiled(int imageW, int imageH, double w, double h, bool rx = true, bool ry = true) {
    auto s = make<FlxTiledSprite>(Dynamic(halves(imageW, imageH)), w, h, rx, ry);
    s->set_camera(camera.get());
    made.push_back(s);
    return s;
  }
  Ref<FlxCamera> camera;
  std::vector<Ref<FlxTiledSprite>> made;
};

// Texture coordinates are sizes divided by the 32-pixel image: 100 / 32 = 3.125 and 50 / 32 =
// 1.5625. Values above 1 make the texture repeat, so a single quad of two triangles covers the
// area whatever the number of tiles.
TEST_F(FlxTiledSpriteTest, OneQuadWhoseTextureWrapsAcrossTheRectangle) {
  auto s = tiled(32, 32, 100, 50);
  s->draw();
  EXPECT_EQ(s->vertices, (std::vector<double>{0, 0, 100, 0, 100, 50, 0, 50}));
  EXPECT_EQ(s->uvtData, (std::vector<double>{0, 0, 3.125, 0, 3.125, 1.5625, 0, 1.5625}));
  EXPECT_EQ(s->indices, (std::vector<int32_t>{0, 1, 2, 2, 3, 0}));
  auto* batch = dynamic_cast<FlxDrawTrianglesItem*>(camera->drawStackHead());
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->get_numTriangles(), 2);
  EXPECT_EQ(batch->next, nullptr);
}

TEST_F(FlxTiledSpriteTest, VisibleRegionFollowsRepeatsScrollAndClip) {
  struct Case {
    const char* name;
    bool repeatX;
    double scrollX;
    Ref<FlxRect> clip;
    bool visible;
    double left, right;
  };
  // Without repeat a single 32-pixel copy starts at the scroll, so it spans 10 to 42. A clip from
  // 20 of width 30 ends at 50. A clip ending at -50 hides the sprite, while one starting at 150
  // clamps both edges to 100 and leaves a visible quad of no width.
  const Case cases[] = {
      {"repeating", true, 10, nullptr, true, 0, 100},
      {"once, scrolled", false, 10, nullptr, true, 10, 42},
      {"clipped to the middle", true, 0, FlxRect::get(20, 0, 30, 50), true, 20, 50},
      {"clip wholly left", true, 0, FlxRect::get(-80, 0, 30, 50), false, 0, 0},
      {"clip wholly right", true, 0, FlxRect::get(150, 0, 30, 50), true, 100, 100},
  };
  for (const Case& c : cases) {
    auto s = tiled(32, 32, 100, 50, c.repeatX, true);
    s->set_scrollX(c.scrollX);
    if (c.clip) s->set_clipRect(c.clip);
    s->draw();
    EXPECT_EQ(s->graphicVisible, c.visible) << c.name;
    // A hidden sprite has no edges to compare; the zeros in its row are fillers.
    if (!c.visible) continue;
    EXPECT_DOUBLE_EQ(s->vertices[0], c.left) << c.name;
    EXPECT_DOUBLE_EQ(s->vertices[2], c.right) << c.name;
    // The texture follows the scroll: u at the left edge is (left - scroll) / 32.
    EXPECT_DOUBLE_EQ(s->uvtData[0], (c.left - c.scrollX) / 32) << c.name;
  }
}

TEST_F(FlxTiledSpriteTest, ASizeOfZeroOrLessIsIgnored) {
  auto s = tiled(32, 32, 100, 50);
  for (double bad : {0.0, -5.0}) {
    s->set_width(bad);
    s->set_height(bad);
    EXPECT_DOUBLE_EQ(s->width, 100) << bad;
    EXPECT_DOUBLE_EQ(s->height, 50) << bad;
  }
}

TEST_F(FlxTiledSpriteTest, OnlyAChangeMarksTheDrawingDataStale) {
  auto s = tiled(32, 32, 100, 50);
  s->draw();
  ASSERT_FALSE(s->regen);
  struct Change {
    const char* name;
    std::function<void(FlxTiledSprite&)> apply;
    bool regen;
  };
  const Change changes[] = {
      {"scrollX to its value", [](FlxTiledSprite& t) { t.set_scrollX(t.scrollX); }, false},
      {"scrollY to its value", [](FlxTiledSprite& t) { t.set_scrollY(t.scrollY); }, false},
      {"repeatX to its value", [](FlxTiledSprite& t) { t.set_repeatX(t.repeatX); }, false},
      {"width to its value", [](FlxTiledSprite& t) { t.set_width(t.width); }, false},
      {"the same graphic", [](FlxTiledSprite& t) { t.set_graphic(t.graphic); }, false},
      {"scrollX", [](FlxTiledSprite& t) { t.set_scrollX(3); }, true},
      {"repeatY", [](FlxTiledSprite& t) { t.set_repeatY(false); }, true},
      {"height", [](FlxTiledSprite& t) { t.set_height(60); }, true},
      {"clipRect, even none again", [](FlxTiledSprite& t) { t.set_clipRect(nullptr); }, true},
  };
  // One sprite serves all rows, so the draw() at the end of a pass is needed: it clears regen, and
  // without it a row expecting false could inherit true from the row before.
  for (const Change& c : changes) {
    c.apply(*s);
    EXPECT_EQ(s->regen, c.regen) << c.name;
    s->draw();
    EXPECT_FALSE(s->regen);
  }
}

TEST_F(FlxTiledSpriteTest, BlitRendererPaintsTheWrappedPattern) {
  BlitMode blit;
  auto view = make<FlxCamera>(0, 0, 60, 20, 1);
  // Zeroed so that pixels outside the sprite can be compared with 0.
  view->buffer->fillRect(view->buffer->rect(), 0);
  auto s = make<FlxTiledSprite>(Dynamic(halves(10, 10)), 40, 10);
  made.push_back(s);
  s->set_camera(view.get());
  s->set_scrollX(3);
  s->setPosition(5, 4);
  s->draw();
  ASSERT_TRUE(s->renderSprite);
  for (int x = 0; x < 60; ++x) {
    const uint32_t pixel = view->buffer->getPixel32(x, 8);
    if (x < 5 || x >= 45) {
      EXPECT_EQ(pixel, 0u) << x;
      continue;
    }
    // The sprite starts at 5 and is scrolled by 3. In C++ the remainder of a negative number is
    // negative, hence the added 10: x = 5 gives -3, then 7, the second colour; x = 8 gives 0, the
    // first.
    const int u = ((x - 5 - 3) % 10 + 10) % 10;
    EXPECT_EQ(pixel, u < 5 ? 0xFFE04040u : 0xFF4060E0u) << x;
  }
}

TEST_F(FlxTiledSpriteTest, GoldenScrolledOnceDownClipped) {
  ZINDLE_REQUIRE_GL(device);
  GlCanvas canvas(*device, 320, 220);
  auto view = make<FlxCamera>(0, 0, 320, 220, 1);
  // With no vertical repeat there is one 36-pixel row of tiles. Scroll 5 and position 10 put it at
  // 15 to 51 on the canvas, and the clip cuts it to 30 to 280 across.
  auto s = make<FlxTiledSprite>(Dynamic(halves(48, 36, 0xFF30A050, 0xFFE0C040)), 300, 200, true, false);
  made.push_back(s);
  s->set_camera(view.get());
  s->setPosition(10, 10);
  s->set_scrollX(10);
  s->set_scrollY(5);
  s->set_clipRect(FlxRect::get(20, 0, 250, 180));
  s->draw();
  EXPECT_TRUE(testsupport::matchesGolden(canvas.present(*view), "flixel-addons/tiled-sprite", 3));
}

}  // namespace
}  // namespace addontest
