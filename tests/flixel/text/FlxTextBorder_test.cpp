/*
 * Measures what a border does to a text's rendered bitmap: how far it grows, where the glyphs end
 * up, how opaque the border comes out and when a setter marks the picture stale. The rendering
 * tests compare a bordered text with a plain one of the same string, or scan single pixels.
 * `pixels()` regenerates the graphic first, so `_graphicOffset` is read only after it.
 */
#include <gtest/gtest.h>

#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/text/TextFixture.h"

namespace texttest {
namespace {

using Border = flixel::text::FlxTextBorderStyle;

TEST_F(TextTest, ShadowXYGrowsAndOffsets) {
  auto plain = makeText("Shadow");
  auto shadowed = makeText("Shadow");
  shadowed->setBorderStyle(Border::shadowXY(-3, 2), 0xFF000000);
  auto& a = pixels(*plain);
  auto& b = pixels(*shadowed);
  EXPECT_EQ(b.width(), a.width() + 3);
  EXPECT_EQ(b.height(), a.height() + 2);
  // An offset of (-3, 2) adds 3 columns and 2 rows, but only the negative part pushes the glyphs
  // inwards, so x is 3 and y stays 0.
  EXPECT_DOUBLE_EQ(shadowed->_graphicOffset->x, 3);
  EXPECT_DOUBLE_EQ(shadowed->_graphicOffset->y, 0);
  // The glyphs sit 3 pixels in; the shadow reaches back to the left edge.
  EXPECT_EQ(leftmost(b, whiteish), leftmost(a, whiteish) + 3);
  EXPECT_EQ(leftmost(b, [](uint32_t p) { return (p >> 24) > 100; }), leftmost(a, whiteish));
}

TEST_F(TextTest, ShadowAlongAnotherOffset) {
  auto t = makeText("Shadow");
  t->_shadowOffset->set(2, 0);
  t->setBorderStyle(Border::of(Border::SHADOW), 0xFF000000);
  auto plain = makeText("Shadow");
  EXPECT_EQ(pixels(*t).width(), pixels(*plain).width() + 2);
  EXPECT_EQ(pixels(*t).height(), pixels(*plain).height());
  // For this style the positive offset of 2 itself shows up in `_graphicOffset`, unlike the
  // positive y of SHADOW_XY above.
  EXPECT_DOUBLE_EQ(t->_graphicOffset->x, 2);
}

TEST_F(TextTest, BorderQualityIsClamped) {
  const std::pair<double, double> cases[] = {{2, 1}, {-1, 0}, {0.5, 0.5}};
  auto t = makeText("q");
  t->set_borderStyle(Border::of(Border::OUTLINE));
  for (const auto& [given, stored] : cases) {
    EXPECT_DOUBLE_EQ(t->set_borderQuality(given), stored);
    EXPECT_DOUBLE_EQ(t->borderQuality, stored);
  }
}

TEST_F(TextTest, BorderSettersMarkStaleOnlyWithABorder) {
  auto t = makeText("b");
  // Clears `_regen`, so the checks below see the setters' effect alone.
  t->regenGraphic();
  t->set_borderSize(3);
  t->set_borderColor(0xFF00FF00);
  EXPECT_FALSE(t->_regen);
  t->set_borderStyle(Border::of(Border::NONE));
  EXPECT_FALSE(t->_regen);  // the same shared value
  t->set_borderStyle(Border::of(Border::OUTLINE_FAST));
  EXPECT_TRUE(t->_regen);
  t->regenGraphic();
  t->set_borderSize(4);
  EXPECT_TRUE(t->_regen);
}

TEST_F(TextTest, ATranslucentBorderIsCompositedOnce) {
  auto t = makeText("Overlap");
  t->setBorderStyle(Border::of(Border::OUTLINE), 0x80FF0000, 2);
  EXPECT_TRUE(t->_hasBorderAlpha);
  auto& b = pixels(*t);
  unsigned maxBorderAlpha = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const uint32_t p = b.getPixel32(x, y);
      // Strong red with almost no green leaves out the white glyphs and the edge pixels where
      // white mixes in.
      const bool pureBorder = ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 8;
      if (pureBorder) maxBorderAlpha = std::max(maxBorderAlpha, p >> 24);
    }
  // Eight overlapping copies per ring would add up far beyond 128.
  EXPECT_GE(maxBorderAlpha, 120u);
  // 0x80 is alpha 128. A second layer blended on top would give about 192, well outside this
  // window.
  EXPECT_LE(maxBorderAlpha, 140u);
}

TEST_F(TextTest, ATransparentBorderGrowsButDoesNotShow) {
  auto t = makeText("Hidden");
  auto plain = makeText("Hidden");
  t->setBorderStyle(Border::of(Border::OUTLINE));  // colour 0
  auto& b = pixels(*t);
  EXPECT_EQ(b.width(), pixels(*plain).width() + 2);
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const uint32_t p = b.getPixel32(x, y);
      if ((p >> 24) > 0) {
        ASSERT_GT(p & 0xFF, 100u) << x << "," << y;  // only the white glyphs
      }
    }
}

}  // namespace
}  // namespace texttest
