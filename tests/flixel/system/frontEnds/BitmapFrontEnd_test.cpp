/*
 * Exercises the global bitmap cache, from the making of keys to the sweeps that empty it. Tests
 * put small graphics under chosen keys, set their use flags directly, run one operation and then
 * check both the cache and the graphics. They all work on the shared FlxG::bitmap, so state such
 * as the key counter carries over and expected keys are worked out from its starting value.
 */
#include "flixel/system/frontEnds/BitmapFrontEnd.h"

#include <gtest/gtest.h>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRect.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using runtime::Dynamic;
using runtime::Ref;

class BitmapFrontEndTest : public graphicstest::GraphicsTest {
 protected:
  // Makes a new bitmap on each call, so two keys made here do not share pixels. A test that needs
  // a shared bitmap has to call add() itself.
  Ref<FlxGraphic> cached(const std::string& key) {
    return FlxG::bitmap->add(Dynamic(runtime::make<platform::display::BitmapData>(2, 2)), false, key);
  }
};

TEST_F(BitmapFrontEndTest, UniqueKeysShareOneCounter) {
  int32_t start = FlxG::bitmap->_lastUniqueKeyIndex;
  EXPECT_EQ(FlxG::bitmap->getUniqueKey(std::string("pixels")), "pixels");
  EXPECT_EQ(FlxG::bitmap->_lastUniqueKeyIndex, start);
  cached("a");
  cached("b");
  std::string a = FlxG::bitmap->getUniqueKey(std::string("a"));
  std::string b = FlxG::bitmap->getUniqueKey(std::string("b"));
  EXPECT_EQ(a, "a" + std::to_string(start + 1));
  EXPECT_EQ(b, "b" + std::to_string(start + 2));
  // Each refused candidate uses up a number. If start is 0, "a1" and "b2" are handed out first,
  // then "x3" and "x4" are found taken, so the result is "x5" and the counter stands at 5.
  cached("x");
  cached("x" + std::to_string(start + 3));
  cached("x" + std::to_string(start + 4));
  EXPECT_EQ(FlxG::bitmap->getUniqueKey(std::string("x")), "x" + std::to_string(start + 5));
  EXPECT_EQ(FlxG::bitmap->_lastUniqueKeyIndex, start + 5);
}

TEST_F(BitmapFrontEndTest, KeyGeneration) {
  cached("taken");
  // The caller's key wins even though it is already cached, and it gets no number. The system key
  // comes next, and "pixels" serves when neither is given.
  EXPECT_EQ(FlxG::bitmap->generateKey(std::string("sys"), std::string("taken")), "taken");
  EXPECT_EQ(FlxG::bitmap->generateKey(std::string("sys"), std::nullopt), "sys");
  EXPECT_EQ(FlxG::bitmap->generateKey(std::nullopt, std::nullopt), "pixels");
}

TEST_F(BitmapFrontEndTest, FrameLayoutKeys) {
  using B = flixel::system::frontEnds::BitmapFrontEnd;
  Ref<FlxRect> region = FlxRect::get(0, 0, 64, 64);
  // Parts that are not given leave no trace in the key: the empty spacing here adds no "Spaces"
  // part between frame size and border.
  EXPECT_EQ(
      B::getKeyWithSpacesAndBorders("img", FlxPoint::get(32, 32), {}, FlxPoint::get(1, 1), region.get()),
      "img_Region:0_0_64_64_FrameSize:32_32_Border:1_1");
  EXPECT_EQ(B::getKeyWithSpacesAndBorders("img", FlxPoint::get(16, 16), FlxPoint::get(0.5, 2)),
            "img_FrameSize:16_16_Spaces:0.5_2");
  EXPECT_EQ(B::getKeyWithSpacesAndBorders("img"), "img");
}

TEST_F(BitmapFrontEndTest, Sweeps) {
  struct Graphic {
    const char* key;
    bool persist;
    bool destroyOnNoUse;
    int useCount;
  };
  // Both clearCache and clearUnused spare persistent and used graphics and take a count of -1 like
  // 0. Only "kept" tells them apart: clearUnused also needs destroyOnNoUse before it removes a
  // graphic.
  const Graphic graphics[] = {
      {"plain", false, true, 0},     {"negative", false, true, -1}, {"kept", false, false, 0},
      {"persistent", true, true, 0}, {"used", false, true, 1},
  };
  struct Sweep {
    const char* name;
    void (flixel::system::frontEnds::BitmapFrontEnd::*run)();
    std::vector<std::string> survivors;
  };
  using B = flixel::system::frontEnds::BitmapFrontEnd;
  const Sweep sweeps[] = {
      {"clearCache", &B::clearCache, {"persistent", "used"}},
      {"clearUnused", &B::clearUnused, {"kept", "persistent", "used"}},
      {"reset", &B::reset, {}},
  };
  for (const Sweep& s : sweeps) {
    SCOPED_TRACE(s.name);
    // These references keep the graphics readable after the cache has dropped and destroyed them.
    std::vector<Ref<FlxGraphic>> made;
    for (const Graphic& g : graphics) {
      made.push_back(cached(g.key));
      made.back()->persist = g.persist;
      made.back()->destroyOnNoUse = g.destroyOnNoUse;
      made.back()->useCount = g.useCount;
    }
    (FlxG::bitmap.get()->*s.run)();
    for (size_t i = 0; i < made.size(); ++i) {
      bool survives = std::find(s.survivors.begin(), s.survivors.end(), graphics[i].key) != s.survivors.end();
      EXPECT_EQ(FlxG::bitmap->checkCache(std::string(graphics[i].key)), survives) << graphics[i].key;
      EXPECT_EQ(made[i]->get_isDestroyed(), !survives) << graphics[i].key;
    }
    // Empties the cache so that the next sweep can add the same keys again.
    FlxG::bitmap->reset();
  }
}

TEST_F(BitmapFrontEndTest, RemoveIfNoUseNeedsExactlyZero) {
  Ref<FlxGraphic> g = cached("g");
  // A negative count is not taken as unused here, unlike in the sweeps above.
  g->useCount = -1;
  FlxG::bitmap->removeIfNoUse(g.get());
  EXPECT_TRUE(FlxG::bitmap->checkCache(std::string("g")));
  g->useCount = 0;
  FlxG::bitmap->removeIfNoUse(g.get());
  EXPECT_FALSE(FlxG::bitmap->checkCache(std::string("g")));
}

TEST_F(BitmapFrontEndTest, AddingAnUncachedGraphicDoesNotStoreIt) {
  Ref<FlxGraphic> loose =
      FlxGraphic::fromBitmapData(runtime::make<platform::display::BitmapData>(2, 2), false, {}, false);
  EXPECT_EQ(FlxG::bitmap->add(Dynamic(loose)), loose);
  EXPECT_EQ(loose->key, std::nullopt);
  EXPECT_TRUE(FlxG::bitmap->_cache->empty());
}

TEST_F(BitmapFrontEndTest, WhitePixelTakesNextKeyAndIsRebuiltAfterReset) {
  auto saved = FlxG::bitmap->_whitePixel;
  FlxG::bitmap->_whitePixel = nullptr;
  // Occupies the plain key, so the white pixel's graphic must take a numbered one.
  cached("whitePixels");
  Ref<flixel::graphics::frames::FlxFrame> white = FlxG::bitmap->get_whitePixel();
  ASSERT_NE(white, nullptr);
  EXPECT_NE(white->parent->key, "whitePixels");
  EXPECT_EQ(white->parent->key->rfind("whitePixels", 0), 0u);
  EXPECT_TRUE(white->parent->persist);
  EXPECT_EQ(white->parent->bitmap->getPixel32(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(FlxG::bitmap->get_whitePixel(), white);
  // The graphic is persistent, so clearCache leaves the frame valid. reset() destroys persistent
  // graphics too, and the getter must then build a new frame.
  FlxG::bitmap->clearCache();
  EXPECT_EQ(FlxG::bitmap->get_whitePixel(), white);
  FlxG::bitmap->reset();
  Ref<flixel::graphics::frames::FlxFrame> rebuilt = FlxG::bitmap->get_whitePixel();
  EXPECT_NE(rebuilt, white);
  EXPECT_FALSE(rebuilt->parent->get_isDestroyed());
  FlxG::bitmap->_whitePixel = saved;
}

TEST_F(BitmapFrontEndTest, BitmapLookupFollowsKeysAndRefreshes) {
  auto shared = runtime::make<platform::display::BitmapData>(2, 2);
  FlxG::bitmap->add(Dynamic(shared), false, std::string("one"));
  FlxG::bitmap->add(Dynamic(shared), false, std::string("two"));
  // The bitmap is still cached under the second key, so the lookup has to move on to "two".
  FlxG::bitmap->removeKey(std::string("one"));
  EXPECT_EQ(FlxG::bitmap->findKeyForBitmap(shared.get()), "two");
  writeImage("assets/r.png", 3, 3);
  Ref<FlxGraphic> loaded = FlxGraphic::fromAssetKey("assets/r.png");
  // Holding the old bitmap keeps its address from being reused, so the lookup after refresh()
  // cannot match by accident.
  Ref<platform::display::BitmapData> before = loaded->bitmap;
  loaded->refresh();
  EXPECT_EQ(FlxG::bitmap->findKeyForBitmap(before.get()), std::nullopt);
  EXPECT_EQ(FlxG::bitmap->findKeyForBitmap(loaded->bitmap.get()), "assets/r.png");
  EXPECT_EQ(FlxGraphic::fromBitmapData(loaded->bitmap), loaded);
  FlxG::bitmap->reset();
  EXPECT_EQ(FlxG::bitmap->findKeyForBitmap(loaded->bitmap.get()), std::nullopt);
}

TEST_F(BitmapFrontEndTest, NullSourceIsTheAssetKeyNull) {
  graphicstest::LogCapture errors(flixel::system::debug::log::LogStyle::ERROR());
  EXPECT_EQ(FlxG::bitmap->add(Dynamic()), nullptr);
  EXPECT_TRUE(errors.has("Could not find a image asset with ID 'null'."));
}

}  // namespace
