#pragma once
// Text sprites for the text and widget tests: the bundled fonts registered,
// the tile render mode, and a text sprite that counts its rasterisations.

#include <gtest/gtest.h>

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/text/FlxText.h"
#include "platform/display/BitmapData.h"

namespace texttest {

using flixel::text::FlxText;
using runtime::Ref;

// Every rasterisation applies the text's own formats exactly once.
class CountingText : public FlxText {
  RUNTIME_OBJECT(CountingText)
 public:
  void applyFormats(TextFormat& scratch, bool useBorderColor = false) override {
    if (!useBorderColor) ++paints;
    FlxText::applyFormats(scratch, useBorderColor);
  }
  int paints = 0;
};

class TextTest : public graphicstest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    flixel::system::FlxAssets::registerDefaultFonts();
    flixel::FlxG::renderTile = true;
    flixel::FlxG::renderBlit = false;
  }
  void TearDown() override {
    GraphicsTest::TearDown();
    flixel::FlxG::bitmap->_lastUniqueKeyIndex = 0;
  }

  static Ref<FlxText> makeText(const std::string& text, double fieldWidth = 0, int size = 16) {
    return runtime::make<FlxText>(0, 0, fieldWidth, text, size);
  }
  static platform::display::BitmapData& pixels(FlxText& t) {
    t.regenGraphic();
    return *t.graphic->bitmap;
  }
  // The leftmost column holding a pixel for which `pick` is true; -1 for none.
  template <class Pick>
  static int leftmost(const platform::display::BitmapData& b, Pick pick) {
    for (int x = 0; x < b.width(); ++x)
      for (int y = 0; y < b.height(); ++y)
        if (pick(b.getPixel32(x, y))) return x;
    return -1;
  }
  static bool whiteish(uint32_t argb) { return (argb >> 24) > 200 && (argb & 0xFF) > 200; }
};

}  // namespace texttest
