// A graphic and the frames cut from it live exactly as long as someone uses
// them: dropped frames go even while their graphic stays cached, a graphic
// the cache lets go of goes with its frames, and frames in use keep their
// graphic.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/frames/FlxBitmapFont.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/graphics/frames/FlxTileFrames.h"
#include "flixel/math/FlxRect.h"
#include "support/LiveGraphics.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxAtlasFrames;
using flixel::graphics::frames::FlxBitmapFont;
using flixel::graphics::frames::FlxFrameCollectionType;
using flixel::graphics::frames::FlxImageFrame;
using flixel::graphics::frames::FlxTileFrames;
using flixel::math::FlxPoint;
using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;
using testsupport::LiveGraphics;

// Two 8 x 8 pieces side by side, which together cover exactly the 16 x 8 bitmap that pixels()
// makes.
const char* const kAtlas = R"(<TextureAtlas><SubTexture name="run0000" x="0" y="0" width="8" height="8"/>)"
                           R"(<SubTexture name="run0001" x="8" y="0" width="8" height="8"/></TextureAtlas>)";

class GraphicLifetimeTest : public graphicstest::GraphicsTest {
 protected:
  static Ref<BitmapData> pixels(uint32_t colour = 0xFF20C040) {
    return runtime::make<BitmapData>(16, 8, true, colour);
  }
  static Ref<FlxGraphic> cached(const std::string& key) {
    return FlxG::bitmap->add(Dynamic(pixels()), false, key);
  }
  // The last argument keeps the graphic out of the cache, so it lives only as long as the returned
  // reference or frames cut from it.
  static Ref<FlxGraphic> uncached() {
    return FlxGraphic::fromBitmapData(pixels(), false, std::nullopt, false);
  }
  // Every kind of collection a graphic is cut into; a font makes its
  // graphic persistent, so the cache's sweeps keep it.
  static void cutEverything(const Ref<FlxGraphic>& g, bool font = true) {
    // Each collection is a temporary, dropped at the end of its own statement. A failed ASSERT
    // leaves only this helper, not the calling test.
    ASSERT_NE(g->get_imageFrame(), nullptr);
    ASSERT_NE(FlxTileFrames::fromGraphic(g, FlxPoint::get(8, 8)), nullptr);
    ASSERT_NE(FlxAtlasFrames::fromSparrow(Dynamic(g), Dynamic(kAtlas)), nullptr);
    if (font) {
      ASSERT_NE(FlxBitmapFont::fromMonospace(Dynamic(g), std::string("ab"), FlxPoint::get(8, 8)), nullptr);
    }
  }
  static const FlxFrameCollectionType& atlasType() {
    static const FlxFrameCollectionType type = FlxFrameCollectionType::of(FlxFrameCollectionType::ATLAS);
    return type;
  }
};

TEST_F(GraphicLifetimeTest, NothingOutlivesItsLastUser) {
  struct Case {
    const char* name;
    std::function<void()> makeAndDrop;
  };
  const Case cases[] = {
      {"a graphic outside the cache", [] { cutEverything(uncached()); }},
      {"a cached graphic the cache clears",
       [] {
         cutEverything(cached("cleared"), false);
         FlxG::bitmap->clearCache();
       }},
      {"a cached graphic the cache sweeps as unused",
       [] {
         cutEverything(cached("unused"), false);
         FlxG::bitmap->clearUnused();
       }},
      {"a cached graphic removed by key",
       [] {
         // Cut with a font, so the graphic is persistent: removal by key has to free it all the
         // same, where a sweep would pass over it.
         cutEverything(cached("removed"));
         FlxG::bitmap->removeByKey(std::string("removed"));
       }},
      {"a persistent graphic the cache resets",
       [] {
         Ref<FlxGraphic> g = cached("kept");
         g->persist = true;
         cutEverything(g);
         FlxG::bitmap->reset();
       }},
      {"a cached graphic replaced under its key",
       [] {
         cutEverything(cached("replaced"));
         Ref<FlxGraphic> other = runtime::make<FlxGraphic>(std::string("replaced"), pixels());
         // Takes the key over from the first graphic, which only the cache still held, so that one
         // has to go here. The second goes once both the cache and the local reference have let
         // go.
         FlxG::bitmap->addGraphic(other);
         cutEverything(other);
         FlxG::bitmap->removeByKey(std::string("replaced"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each case, so a leak in one does not fail those after it. The lambda's own
    // references are gone before the counts are compared.
    const LiveGraphics before = LiveGraphics::now();
    c.makeAndDrop();
    EXPECT_EQ(LiveGraphics::now(), before);
  }
}

TEST_F(GraphicLifetimeTest, DroppedFramesGoWhileTheirGraphicStaysCached) {
  Ref<FlxGraphic> g = cached("stays");
  g->persist = true;
  // Counted after the graphic exists, as that is meant to stay. Twenty rounds cut four collections
  // each, so even one kept per round would show as 20.
  const LiveGraphics before = LiveGraphics::now();
  for (int round = 0; round < 20; ++round) cutEverything(g);
  EXPECT_EQ(LiveGraphics::now(), before);
  EXPECT_TRUE(g->getFramesCollections(atlasType()).empty());
  EXPECT_EQ(FlxG::bitmap->get(std::string("stays")), g);
}

TEST_F(GraphicLifetimeTest, FramesInUseKeepTheirGraphicDrawable) {
  const LiveGraphics before = LiveGraphics::now();
  // The graphic is a temporary outside the cache. Once this statement ends, the atlas alone keeps
  // it alive through its parent reference.
  Ref<FlxAtlasFrames> atlas = FlxAtlasFrames::fromSparrow(Dynamic(uncached()), Dynamic(kAtlas));
  ASSERT_NE(atlas, nullptr);
  ASSERT_NE(atlas->parent, nullptr);
  EXPECT_FALSE(atlas->parent->get_isDestroyed());
  EXPECT_EQ(FlxAtlasFrames::findFrame(atlas->parent), atlas);
  Ref<BitmapData> painted = atlas->getByName("run0001")->paint();
  ASSERT_NE(painted, nullptr);
  EXPECT_EQ(painted->width(), 8);
  // Pixel 3,3 of run0001 lies at 11,3 of the sheet, since that piece starts at x 8.
  EXPECT_EQ(painted->getPixel32(3, 3), 0xFF20C040u);
  atlas = nullptr;
  EXPECT_EQ(LiveGraphics::now(), before);
}

TEST_F(GraphicLifetimeTest, ReadersReuseACollectionOnlyWhileItIsHeld) {
  Ref<FlxGraphic> g = cached("sheet");
  Ref<FlxAtlasFrames> first = FlxAtlasFrames::fromSparrow(Dynamic(g), Dynamic(kAtlas));
  // A live collection is returned whatever the new description says: this one lists no pieces, yet
  // the two-frame atlas comes back.
  EXPECT_EQ(FlxAtlasFrames::fromSparrow(Dynamic(g), Dynamic("<TextureAtlas/>")), first);
  EXPECT_EQ(g->getFramesCollections(atlasType()).size(), 1u);
  Ref<FlxImageFrame> image = g->get_imageFrame();
  EXPECT_EQ(g->get_imageFrame(), image);

  first = nullptr;
  image = nullptr;
  EXPECT_TRUE(g->getFramesCollections(atlasType()).empty());
  EXPECT_EQ(FlxAtlasFrames::findFrame(g), nullptr);
  // Read again, the description counts once more.
  Ref<FlxAtlasFrames> again = FlxAtlasFrames::fromSparrow(Dynamic(g), Dynamic("<TextureAtlas/>"));
  ASSERT_NE(again, nullptr);
  // Zero frames show that the empty description was read this time and the dropped two-frame atlas
  // was not found again.
  EXPECT_EQ(again->get_numFrames(), 0);
}

TEST_F(GraphicLifetimeTest, AFontIsFoundAgainAfterItsImageFrameWent) {
  Ref<FlxGraphic> g = cached("font");
  Ref<FlxBitmapFont> font = FlxBitmapFont::fromMonospace(Dynamic(g), std::string("ab"), FlxPoint::get(8, 8));
  ASSERT_NE(font, nullptr);
  // As with an atlas, the letters and size are ignored while the graphic has a live font. The
  // lookup below also works from the image frame, because its frame is the font's own.
  EXPECT_EQ(FlxBitmapFont::fromMonospace(Dynamic(g), std::string("xyz"), FlxPoint::get(4, 4)), font);
  EXPECT_EQ(FlxBitmapFont::fromXNA(Dynamic(g->get_imageFrame()->get_frame())), font);
  EXPECT_EQ(g->get_imageFrame()->get_frame(), font->frame);

  Ref<FlxBitmapFont> standard = FlxBitmapFont::getDefaultFont();
  // Counted after the first call, so a font built by it is included. The held reference keeps that
  // font, and further calls must add nothing.
  const LiveGraphics once = LiveGraphics::now();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FlxBitmapFont::getDefaultFont(), standard);
  EXPECT_EQ(LiveGraphics::now(), once);
}

}  // namespace
