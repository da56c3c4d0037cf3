/*
 * Draws small vector shapes into bitmaps and checks the result against golden images or by reading
 * single pixels. Most tests go through render(), which lets a callback record commands into a
 * fresh shape and then draws that shape on opaque white, so a pixel nothing painted reads
 * 0xFFFFFFFF. The vertical gradient test builds its own transparent target because it checks
 * alpha, and the bounds test needs only a bare Graphics.
 */
#include "platform/display/Graphics.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/GoldenImage.h"

namespace platform::display {
namespace {

// The callback finishes before the target draws the shape, so the whole command list is in place
// by then. The target is square: a size of 256 gives 256 x 256 pixels even for a strip one pixel
// high.
runtime::Ref<BitmapData> render(const std::function<void(Graphics&)>& draw, int size = 48) {
  auto shape = runtime::make<Shape>();
  draw(shape->graphics());
  auto target = runtime::make<BitmapData>(size, size, true, 0xFFFFFFFFu);
  target->draw(*shape);
  return target;
}

TEST(Graphics, EachPrimitiveMatchesItsReviewedImage) {
  struct Case {
    // Labels the trace and, behind "vector_", names the golden image: "rect" is compared with
    // "vector_rect". Renaming a case therefore needs its image renamed too.
    const char* name;
    std::function<void(Graphics&)> draw;
  };
  const Case cases[] = {
      {"rect", [](Graphics& g) { g.beginFill(0xFF0000); g.drawRect(8, 10, 30, 20); g.endFill(); }},
      {"rect_outline",
       [](Graphics& g) { g.lineStyle(2, 0x000000); g.beginFill(0x00FF00, 0.5); g.drawRect(8, 8, 32, 32); g.endFill(); }},
      {"line", [](Graphics& g) { g.lineStyle(3, 0x0000FF); g.moveTo(4, 40); g.lineTo(44, 6); }},
      {"curve", [](Graphics& g) { g.lineStyle(1, 0x000000); g.moveTo(4, 44); g.curveTo(24, -20, 44, 44); }},
      {"circle", [](Graphics& g) { g.beginFill(0x3366CC); g.drawCircle(24, 24, 18.5); g.endFill(); }},
      {"ellipse", [](Graphics& g) { g.beginFill(0xCC6633); g.drawEllipse(4, 14, 40, 20); g.endFill(); }},
      {"round_rect",
       [](Graphics& g) { g.beginFill(0x884488); g.drawRoundRect(6, 6, 36, 36, 16); g.endFill(); }},
      {"round_rect_complex",
       [](Graphics& g) { g.beginFill(0x448844); g.drawRoundRectComplex(6, 6, 36, 36, 0, 12, 4, 18); g.endFill(); }},
      {"polygon",
       [](Graphics& g) {
         g.beginFill(0xFFAA00);
         // The last lineTo returns to the first corner, so the outline is closed without relying
         // on endFill.
         g.moveTo(24, 4), g.lineTo(44, 40), g.lineTo(4, 40), g.lineTo(24, 4);
         g.endFill();
       }},
      {"triangles",
       [](Graphics& g) {
         g.beginFill(0x00AAAA);
         // Four corners as x, y pairs, then corner numbers in threes: triangles 0-1-2 and 1-3-2
         // share the edge 1-2 and fill the square from 4 to 44.
         g.drawTriangles({4, 4, 44, 4, 4, 44, 44, 44}, {0, 1, 2, 1, 3, 2});
         g.endFill();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(testing::matchesGolden(*render(c.draw), std::string("vector_") + c.name));
  }
}

TEST(Graphics, SolidRectangleCoversWholePixelsExactly) {
  auto b = render([](Graphics& g) { g.beginFill(0xFF0000); g.drawRect(2, 2, 3, 3); g.endFill(); }, 8);
  EXPECT_EQ(b->getPixel32(2, 2), 0xFFFF0000u);
  EXPECT_EQ(b->getPixel32(4, 4), 0xFFFF0000u);
  // The rectangle spans 2 to 2 + 3 = 5, so pixels 2 to 4 are red and 5 is the first one outside.
  EXPECT_EQ(b->getPixel32(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(b->getPixel32(1, 2), 0xFFFFFFFFu);
}

TEST(Graphics, LinearGradientRunsFromFirstToLastStop) {
  auto draw = [](InterpolationMethod method) {
    return render(
        [method](Graphics& g) {
          geom::Matrix box;
          // As wide as the ratio scale, so pixel x sits at about ratio x.
          box.createGradientBox(256, 1);
          g.beginGradientFill(GradientType::LINEAR, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, &box,
                              SpreadMethod::PAD, method);
          g.drawRect(0, 0, 256, 1);
          g.endFill();
        },
        256);
  };
  auto rgb = draw(InterpolationMethod::RGB);
  EXPECT_EQ(rgb->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(rgb->getPixel32(255, 0), 0xFF0000FFu);
  uint32_t mid = rgb->getPixel32(128, 0);
  EXPECT_NEAR(int((mid >> 16) & 0xFF), 127, 3);
  EXPECT_NEAR(int(mid & 0xFF), 128, 3);
  // In linear light the halfway colour is brighter than the plain average.
  uint32_t linearMid = draw(InterpolationMethod::LINEAR_RGB)->getPixel32(128, 0);
  // Half of full light encodes to about 187 on an sRGB-like curve, so 170 tells it clearly from
  // the plain average of 127.
  EXPECT_GT(int((linearMid >> 16) & 0xFF), 170);
}

TEST(Graphics, VerticalGradientWithThreeStopsAndAlpha) {
  // Starts transparent so that the fill's own alpha can be read back instead of a blend with
  // white.
  auto b = runtime::make<BitmapData>(1, 256, true, 0u);
  auto shape = runtime::make<Shape>();
  geom::Matrix box;
  // A quarter turn makes the gradient run down the column.
  box.createGradientBox(1, 256, 3.14159265358979 / 2);
  shape->graphics().beginGradientFill(GradientType::LINEAR, {0xFF0000, 0x00FF00, 0x0000FF},
                                      {1, 0.5, 1}, {0, 127, 255}, &box);
  shape->graphics().drawRect(0, 0, 1, 256);
  shape->graphics().endFill();
  b->draw(*shape);
  EXPECT_EQ(b->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_NEAR(int(b->getPixel32(0, 127) >> 24), 128, 2);
  // Green stays at full 255 although alpha is half: getPixel32 gives colour not multiplied by
  // alpha.
  EXPECT_EQ(b->getPixel32(0, 127) & 0x00FF00, 0x00FF00u);
  EXPECT_EQ(b->getPixel32(0, 255), 0xFF0000FFu);
}

TEST(Graphics, GradientWithOneStopPaintsThatColour) {
  auto b = render(
      [](Graphics& g) {
        g.beginGradientFill(GradientType::LINEAR, {0x123456}, {1}, {0});
        g.drawRect(0, 0, 8, 8);
        g.endFill();
      },
      8);
  EXPECT_EQ(b->getPixel32(4, 4), 0xFF123456u);
}

TEST(Graphics, BitmapFillTilesTheBitmap) {
  auto tile = runtime::make<BitmapData>(2, 1, true, 0xFFFF0000u);
  tile->setPixel32(1, 0, 0xFF0000FF);
  auto b = render(
      [&](Graphics& g) {
        g.beginBitmapFill(tile);
        g.drawRect(0, 0, 6, 2);
        g.endFill();
      },
      8);
  EXPECT_EQ(b->getPixel32(0, 1), 0xFFFF0000u);
  // Column 3 wraps to 3 mod 2 = 1, the blue pixel, and column 4 to 0, the red one.
  EXPECT_EQ(b->getPixel32(3, 0), 0xFF0000FFu);
  EXPECT_EQ(b->getPixel32(4, 1), 0xFFFF0000u);
}

TEST(Graphics, BoundsIncludeHalfTheLineThickness) {
  Graphics g;
  g.lineStyle(4, 0);
  g.drawRect(10, 10, 20, 10);
  // Half of the thickness 4 is added on each side: x = 10 - 2, width = 20 + 4, height = 10 + 4.
  geom::Rectangle r = g.bounds();
  EXPECT_DOUBLE_EQ(r.x, 8);
  EXPECT_DOUBLE_EQ(r.width, 24);
  EXPECT_DOUBLE_EQ(r.height, 14);
}

TEST(Graphics, HugeAndNonFiniteCoordinatesDrawNothingHarmful) {
  auto b = render(
      [](Graphics& g) {
        g.beginFill(0xFF0000);
        // With NaN taken as 0 this would cover pixel (4, 4), the one checked below.
        g.drawRect(NAN, 0, 10, 10);
        g.drawRect(-1e15, -1e15, 2e15, 1);
        g.drawCircle(INFINITY, 4, 3);
        g.endFill();
      },
      8);
  EXPECT_EQ(b->getPixel32(4, 4), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace platform::display
