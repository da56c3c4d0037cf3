/*
 * Exercises how graphics get their cache keys, when they are shared and when they are destroyed.
 * The FlxGraphic factories and FlxG::bitmap work on one cache, so tests compare returned
 * references to see whether a graphic was found again or newly made. Later tests destroy a graphic
 * through its use count, through the cache or directly, and then check what still answers: key,
 * frames and texture. The base fixture resets the cache and asset front end, while tests that
 * change the texture limit or set a GL device undo that themselves.
 */
#include "flixel/graphics/FlxGraphic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "platform/gl/Texture.h"
#include "support/GlTestContext.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/graphics/frames/FlxTileFrames.h"
#include "flixel/math/FlxRect.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxFrameCollectionType;
using flixel::graphics::frames::FlxImageFrame;
using flixel::graphics::frames::FlxTileFrames;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::system::debug::log::LogStyle;
using flixel::system::frontEnds::BitmapFrontEnd;
using flixel::system::frontEnds::FlxAssetType;
using graphicstest::LogCapture;
using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;

class FlxGraphicTest : public graphicstest::GraphicsTest {};

TEST_F(FlxGraphicTest, AssetLoadsShareOneGraphicAndDecodeOnce) {
  writeImage("assets/hero.png", 8, 4);
  int decodes = 0;
  auto original = FlxG::assets->getAssetUnsafe;
  // The hook wraps the loader it replaces and counts image requests only. It needs no undoing:
  // SetUp made this front end for the test, and TearDown puts the earlier one back.
  FlxG::assets->getAssetUnsafe = [&](const std::string& id, FlxAssetType type, bool useCache) {
    if (type == FlxAssetType::IMAGE) ++decodes;
    return original(id, type, useCache);
  };
  Ref<FlxGraphic> first = FlxGraphic::fromAssetKey("assets/hero.png");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FlxGraphic::fromAssetKey("assets/hero.png"), first);
  EXPECT_EQ(FlxG::bitmap->add(Dynamic("assets/hero.png")), first);
  EXPECT_EQ(decodes, 1);
  EXPECT_EQ(first->key, "assets/hero.png");
  EXPECT_EQ(first->assetsKey, "assets/hero.png");
  EXPECT_EQ(first->width, 8);
  EXPECT_TRUE(first->get_canBeRefreshed());
}

TEST_F(FlxGraphicTest, UniqueAssetLoadGetsCountedKeyAndOwnPixels) {
  writeImage("assets/hero.png", 8, 4);
  Ref<FlxGraphic> shared = FlxGraphic::fromAssetKey("assets/hero.png");
  Ref<FlxGraphic> unique = FlxGraphic::fromAssetKey("assets/hero.png", true);
  EXPECT_NE(unique, shared);
  // Unique keys count per base key across the run, so only the form is fixed.
  ASSERT_TRUE(unique->key && shared->key);
  const std::string& key = *unique->key;
  const std::string& base = *shared->key;
  // all_of is true for an empty range, so without this length check a key equal to the base would
  // pass as if it carried a counter.
  ASSERT_GT(key.size(), base.size());
  EXPECT_EQ(key.substr(0, base.size()), "assets/hero.png");
  EXPECT_TRUE(std::all_of(key.begin() + static_cast<long>(base.size()), key.end(),
                          [](char c) { return c >= '0' && c <= '9'; }));
  EXPECT_TRUE(unique->unique);
  EXPECT_NE(unique->bitmap, shared->bitmap);
}

TEST_F(FlxGraphicTest, MissingAssetGivesNullAndReports) {
  LogCapture errors(LogStyle::ERROR());
  EXPECT_EQ(FlxGraphic::fromAssetKey("assets/none.png"), nullptr);
  EXPECT_TRUE(errors.has("Could not find a image asset with ID 'assets/none.png'."));
  EXPECT_FALSE(FlxG::bitmap->checkCache(std::string("assets/none.png")));
}

TEST_F(FlxGraphicTest, RectangleKeyIsSizeAndSignedColour) {
  Ref<FlxGraphic> white = FlxGraphic::fromRectangle(16, 16, 0xFFFFFFFF);
  // The colour is printed as a signed 32-bit number: 0xFFFFFFFF becomes -1, while 0x00000010 stays
  // 16.
  EXPECT_EQ(white->key, "16x16:-1");
  EXPECT_EQ(FlxGraphic::fromRectangle(16, 16, 0xFFFFFFFF), white);
  EXPECT_EQ(FlxGraphic::fromRectangle(2, 3, 0x00000010)->key, "2x3:16");
  // A unique rectangle gets a fresh key but does not count as unique.
  Ref<FlxGraphic> other = FlxGraphic::fromRectangle(16, 16, 0xFFFFFFFF, true);
  EXPECT_NE(other, white);
  EXPECT_FALSE(other->unique);
}

TEST_F(FlxGraphicTest, FrameGraphicKeys) {
  Ref<FlxGraphic> sheet =
      FlxG::bitmap->add(Dynamic(runtime::make<BitmapData>(64, 64)), false, std::string("chars/hero.png"));
  Ref<FlxImageFrame> image = FlxImageFrame::fromGraphic(sheet, FlxRect::get(0, 0, 32, 32));
  Ref<FlxFrame> frame = image->get_frame();
  EXPECT_EQ(FlxGraphic::fromFrame(frame.get())->key, "chars/hero.png:(x: 0 | y: 0 | w: 32 | h: 32)");
  // The first key came from the rectangle because the frame had no name. Once named, the same
  // frame gives another key and so a second graphic, whose own image frame takes over the name.
  frame->name = "idle0000";
  Ref<FlxGraphic> named = FlxGraphic::fromFrame(frame.get());
  EXPECT_EQ(named->key, "chars/hero.png:idle0000");
  EXPECT_EQ(named->width, 32);
  EXPECT_EQ(named->get_imageFrame()->get_frame()->name, "idle0000");
}

TEST_F(FlxGraphicTest, BitmapLookupReturnsCachedGraphicOrInheritsOrigin) {
  writeImage("assets/hero.png", 4, 4);
  Ref<FlxGraphic> loaded = FlxGraphic::fromAssetKey("assets/hero.png");
  EXPECT_EQ(FlxGraphic::fromBitmapData(loaded->bitmap), loaded);
  // An explicit key wins over the lookup by bitmap: the same pixels get a second graphic, yet its
  // asset key is taken from the graphic already cached for that bitmap.
  Ref<FlxGraphic> renamed = FlxGraphic::fromBitmapData(loaded->bitmap, false, std::string("copy"));
  EXPECT_NE(renamed, loaded);
  EXPECT_EQ(renamed->key, "copy");
  EXPECT_EQ(renamed->assetsKey, "assets/hero.png");
  EXPECT_EQ(FlxGraphic::fromGraphic(loaded), loaded);
}

TEST_F(FlxGraphicTest, UseCountDestroysOnlyUnprotectedGraphics) {
  struct Case {
    const char* name;
    bool persist;
    bool destroyOnNoUse;
    bool destroyed;
  };
  const Case cases[] = {
      {"plain", false, true, true},
      {"persistent", true, true, false},
      {"kept without use", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last argument asks for a unique graphic. With equal size and colour, a shared key would
    // hand the third round the persistent graphic left by the second.
    Ref<FlxGraphic> g = FlxG::bitmap->create(4, 4, 0xFF00FF00, true);
    g->persist = c.persist;
    // Written to the field, not through set_destroyOnNoUse, because the setter can destroy an
    // unused graphic at once. Here destruction must wait until the count has gone 0, 1, 0.
    g->destroyOnNoUse = c.destroyOnNoUse;
    g->incrementUseCount();
    g->decrementUseCount();
    EXPECT_EQ(g->get_isDestroyed(), c.destroyed);
    EXPECT_EQ(FlxG::bitmap->checkCache(g->key), !c.destroyed);
  }
  Ref<FlxGraphic> g = FlxG::bitmap->create(4, 4, 0xFF0000FF);
  g->persist = true;
  g->decrementUseCount();
  EXPECT_EQ(g->useCount, -1);
}

TEST_F(FlxGraphicTest, SwitchingDestroyOnNoUseBackOnDestroysUnusedGraphic) {
  Ref<FlxGraphic> g = FlxG::bitmap->create(4, 4, 0xFF00FF00);
  g->set_destroyOnNoUse(false);
  EXPECT_FALSE(g->get_isDestroyed());
  // The count is already 0 and no decrement is coming that could trigger the destruction, so the
  // setter itself has to check for it.
  g->set_destroyOnNoUse(true);
  EXPECT_TRUE(g->get_isDestroyed());
  EXPECT_FALSE(FlxG::bitmap->checkCache(std::string("4x4:-16711936")));
}

TEST_F(FlxGraphicTest, OversizeBitmapWarnsAndStaysAssigned) {
  // The limit is static and outlives the test, so it is put back at the end. Only EXPECT checks
  // stand in between, because a failed ASSERT would return before the restore.
  int saved = BitmapFrontEnd::_maxTextureSize;
  struct Case {
    int max;
    bool warns;
  };
  for (Case c : {Case{4096, true}, Case{0, false}}) {
    BitmapFrontEnd::_maxTextureSize = c.max;
    // Made afresh in each round, so the first round's warning cannot count for the second. One
    // side over the limit is enough: 5000 exceeds 4096, 100 does not. A limit of 0 must give no
    // warning at all.
    LogCapture warnings(LogStyle::WARNING());
    Ref<FlxGraphic> g = FlxGraphic::fromBitmapData(runtime::make<BitmapData>(5000, 100), false, {}, false);
    EXPECT_EQ(g->width, 5000);
    EXPECT_EQ(
        warnings.has("Graphic dimensions (5000x100) exceed the maximum allowed size (4096x4096), which may "
                     "cause rendering issues."),
        c.warns);
  }
  BitmapFrontEnd::_maxTextureSize = saved;
}

TEST_F(FlxGraphicTest, DestroyedGraphicRefusesCollectionsButKeepsKey) {
  Ref<FlxGraphic> g = FlxG::bitmap->create(8, 8, 0xFFFFFFFF);
  FlxG::bitmap->remove(g.get());
  EXPECT_TRUE(g->get_isDestroyed());
  EXPECT_EQ(g->key, "8x8:-1");
  LogCapture warnings(LogStyle::WARNING());
  EXPECT_TRUE(g->getFramesCollections(FlxFrameCollectionType::of(FlxFrameCollectionType::IMAGE)).empty());
  EXPECT_TRUE(warnings.has("Invalid call to getFramesCollections on a destroyed graphic"));
  EXPECT_EQ(FlxImageFrame::fromGraphic(g), nullptr);
}

TEST_F(FlxGraphicTest, FramesOfADestroyedGraphicStayUsable) {
  Ref<FlxGraphic> g = FlxG::bitmap->create(32, 32, 0xFFFF0000);
  Ref<FlxFrame> whole = g->get_imageFrame()->get_frame();
  Ref<FlxTileFrames> tiles = FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16));
  FlxG::bitmap->reset();
  EXPECT_TRUE(g->get_isDestroyed());
  EXPECT_EQ(tiles->get_numFrames(), 4);
  Ref<FlxFrame> tile = tiles->getByIndex(3);
  ASSERT_NE(tile->frame, nullptr);
  EXPECT_EQ(tile->frame->x, 16);
  platform::geom::Matrix m;
  tile->prepareMatrix(m, 90, true, false);
  // Painting after the graphic is gone still yields a bitmap of the tile's width, but its first
  // pixel is clear instead of red.
  Ref<BitmapData> painted = tile->paint();
  EXPECT_EQ(painted->width(), 16);
  EXPECT_EQ(painted->getPixel32(0, 0), 0u);
  // The image frame was destroyed with its graphic; a new read makes none.
  EXPECT_EQ(g->get_imageFrame(), nullptr);
  (void)whole;
}

TEST_F(FlxGraphicTest, DestroyingTwiceIsHarmless) {
  Ref<FlxGraphic> g = FlxG::bitmap->create(8, 8, 0xFFFFFFFF);
  g->get_imageFrame();
  g->destroy();
  FlxG::bitmap->removeByKey(g->key);
  FlxG::bitmap->remove(g.get());
  EXPECT_TRUE(g->get_isDestroyed());
  EXPECT_FALSE(FlxG::bitmap->checkCache(g->key));
}

TEST_F(FlxGraphicTest, RefreshReloadsFromAssetAndIgnoresGraphicsWithoutOrigin) {
  writeImage("assets/pic.png", 4, 4, 0xFF000000);
  Ref<FlxGraphic> g = FlxGraphic::fromAssetKey("assets/pic.png");
  // Same id, new size and colour, written while the graphic is cached. Refresh has to read the
  // file again instead of reusing the decoded 4 x 4 image.
  writeImage("assets/pic.png", 6, 2, 0xFFFFFFFF);
  g->refresh();
  EXPECT_EQ(g->width, 6);
  EXPECT_EQ(g->bitmap->getPixel32(0, 0), 0xFFFFFFFFu);
  Ref<FlxGraphic> plain = FlxG::bitmap->create(3, 3, 0xFF000000);
  // A graphic made from a plain colour has no asset to reload. Keeping the old bitmap allows a
  // check by identity, which an equal but newly made bitmap would fail.
  Ref<BitmapData> before = plain->bitmap;
  plain->refresh();
  EXPECT_EQ(plain->bitmap, before);
}

TEST_F(FlxGraphicTest, NoTextureWithoutDevice) {
  FlxGraphic::setDevice(nullptr);
  Ref<FlxGraphic> g = FlxG::bitmap->create(8, 8, 0xFFFFFFFF);
  EXPECT_EQ(g->texture(), nullptr);
}

TEST_F(FlxGraphicTest, TextureFollowsTheBitmapVersion) {
  ZINDLE_REQUIRE_GL(device);
  FlxGraphic::setDevice(device);
  Ref<FlxGraphic> g = FlxG::bitmap->create(8, 4, 0xFFFFFFFF);
  platform::gl::Texture* texture = g->texture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 8);
  EXPECT_TRUE(texture->isCurrent(g->bitmap->version()));
  // Changing a pixel moves the bitmap's version on, which leaves the texture out of date. The next
  // texture() call brings the same object up to date instead of making another.
  g->bitmap->setPixel32(0, 0, 0xFF000000);
  EXPECT_FALSE(texture->isCurrent(g->bitmap->version()));
  EXPECT_EQ(g->texture(), texture);
  EXPECT_TRUE(texture->isCurrent(g->bitmap->version()));
  // The device is still set here, so the null comes from the destroyed graphic alone. Only then is
  // the static device cleared for later tests.
  g->destroy();
  EXPECT_EQ(g->texture(), nullptr);
  FlxGraphic::setDevice(nullptr);
}

TEST_F(FlxGraphicTest, EmptyFrameHasSizeAndNoRegistration) {
  Ref<FlxGraphic> g = FlxG::bitmap->create(8, 8, 0xFFFFFFFF);
  Ref<FlxFrame> empty = g->getEmptyFrame(FlxPoint::get(5, 7));
  EXPECT_EQ(empty->type, flixel::graphics::frames::FlxFrameType::EMPTY);
  EXPECT_EQ(empty->sourceSize->x, 5);
  EXPECT_EQ(empty->sourceSize->y, 7);
  // The empty frame takes its 5 x 7 size from the argument, not from the 8 x 8 graphic, and asking
  // for it leaves no image collection behind.
  EXPECT_TRUE(g->getFramesCollections(FlxFrameCollectionType::of(FlxFrameCollectionType::IMAGE)).empty());
}

}  // namespace
