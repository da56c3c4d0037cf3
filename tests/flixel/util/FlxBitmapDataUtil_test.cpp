/*
 * Checks pixel operations on bitmaps: blending one into another, comparing, replacing a colour,
 * spacing out the frames of a sheet and prerendering rotations. Small bitmaps with known colours
 * are built by filled() and numbered(), passed to one operation, and read back pixel by pixel at
 * the edges where clipping or rounding could go wrong. Several operations answer in more than one
 * form, such as a code or a bitmap, and the tests settle which form belongs to which case. The
 * merge tests also show that the caller's rectangle and point are changed.
 */
#include "flixel/util/FlxBitmapDataUtil.h"

#include <gtest/gtest.h>

#include "StaticCall.h"
#include "flixel/math/FlxRect.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"

namespace flixel::util {
namespace {

using U = FlxBitmapDataUtil;
using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Ref;

Ref<BitmapData> filled(int w, int h, uint32_t argb) { return runtime::make<BitmapData>(w, h, true, argb); }

// Each pixel gets a distinct opaque colour from its coordinates.
Ref<BitmapData> numbered(int w, int h) {
  // Putting x in the green byte and y in the blue one keeps colours distinct while both stay below
  // 256, so a misplaced pixel reveals where it came from.
  Ref<BitmapData> b = filled(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b->setPixel32(x, y, 0xFF000000u | uint32_t(x) << 8 | uint32_t(y));
  return b;
}

TEST(FlxBitmapDataUtil, ChannelArithmetic) {
  // A channel difference wraps modulo 256: 10 - 20 = -10 becomes 246, and 0 - 255 becomes 1.
  EXPECT_EQ(U::getDiff(10, 20), 246);
  EXPECT_EQ(U::getDiff(20, 10), 10);
  EXPECT_EQ(U::getDiff(0, 255), 1);
  // The multiplier is out of 256 and weights the first value against the second: 255 * 128 / 256 =
  // 127.5, cut to 127. At 256 the first value is taken whole, at 0 the second.
  EXPECT_EQ(U::mergeColorComponent(255, 0, 128), 127);
  EXPECT_EQ(U::mergeColorComponent(200, 10, 256), 200);
  EXPECT_EQ(U::mergeColorComponent(200, 10, 0), 10);
  // Four bytes for each pixel: 3 * 5 * 4 = 60.
  EXPECT_EQ(U::getMemorySize(*filled(3, 5, 0)), 60);
}

TEST(FlxBitmapDataUtil, MergeBlendsPerChannelAndClampsOverflow) {
  Ref<BitmapData> src = filled(4, 4, 0xFFFF0000);
  Ref<BitmapData> dst = filled(4, 4, 0x800000FF);
  Rectangle r(0, 0, 2, 2);
  Point p(1, 1);
  // The multipliers are for red, green, blue and alpha in that order. The 2 by 2 area placed at
  // (1, 1) covers columns and rows 1 to 2, so (0, 0) and (3, 3) must keep their colour.
  U::merge(*src, r, *dst, p, 256, 128, 0, 512);
  // red from the source, blue kept, alpha multiplier beyond 256 clamps at 255
  EXPECT_EQ(dst->getPixel32(1, 1), 0xFFFF00FFu);
  EXPECT_EQ(dst->getPixel32(2, 2), 0xFFFF00FFu);
  EXPECT_EQ(dst->getPixel32(0, 0), 0x800000FFu);
  EXPECT_EQ(dst->getPixel32(3, 3), 0x800000FFu);
}

TEST(FlxBitmapDataUtil, MergeClipsTheCallersRectangleAndPoint) {
  Ref<BitmapData> src = filled(10, 10, 0xFFFFFFFF);
  Ref<BitmapData> dst = filled(10, 10, 0);
  // Five of the eight columns lie left of the source. Clipping leaves a width of 3 and moves the
  // target point right by the same 5, so columns 5 to 7 are written.
  Rectangle r(-5, 0, 8, 2);
  Point p(0, 0);
  U::merge(*src, r, *dst, p, 256, 256, 256, 256);
  EXPECT_EQ(r, Rectangle(0, 0, 3, 2));
  EXPECT_EQ(p, Point(5, 0));
  EXPECT_EQ(dst->getPixel32(4, 0), 0u);
  EXPECT_EQ(dst->getPixel32(5, 0), 0xFFFFFFFFu);
  EXPECT_EQ(dst->getPixel32(7, 1), 0xFFFFFFFFu);
  EXPECT_EQ(dst->getPixel32(8, 1), 0u);

  // The rectangle is first limited to the 10 by 10 source. The negative point then cuts 3 columns
  // and 4 rows from it, leaving 7 by 6 starting at (3, 4), with the point moved to (0, 0).
  Rectangle r2(0, 0, 20, 20);
  Point p2(-3, -4);
  U::merge(*src, r2, *dst, p2, 0, 0, 0, 0);
  EXPECT_EQ(r2, Rectangle(3, 4, 7, 6));
  EXPECT_EQ(p2, Point(0, 0));

  struct Miss {
    const char* name;
    Rectangle r;
    Point p;
  };
  // In each of these nothing is left to copy: the target point starts beyond the last column, the
  // rectangle starts beyond the source, or it ends exactly at column 0.
  const Miss misses[] = {
      {"point past right", {0, 0, 2, 2}, {10, 0}},
      {"rect past source", {10, 0, 2, 2}, {0, 0}},
      {"rect ends before left", {-2, 0, 2, 2}, {0, 0}},
  };
  Ref<BitmapData> untouched = filled(10, 10, 0);
  // Takes a copy of each case, because merge writes to the rectangle and point it is given.
  for (Miss m : misses) {
    U::merge(*src, m.r, *untouched, m.p, 256, 256, 256, 256);
    EXPECT_EQ(U::compare(untouched, filled(10, 10, 0)).asInt(), 0) << m.name;
  }
}

TEST(FlxBitmapDataUtil, CompareCodesAndDifferences) {
  Ref<BitmapData> a = filled(4, 4, 0xFF102030);
  // Equal bitmaps give the number 0, whether they are one object or two. A different width gives
  // -3 and a different height -4.
  EXPECT_EQ(U::compare(a, a).asInt(), 0);
  EXPECT_EQ(U::compare(a, filled(5, 4, 0)).asInt(), -3);
  EXPECT_EQ(U::compare(a, filled(4, 5, 0)).asInt(), -4);
  EXPECT_EQ(U::compare(a, filled(4, 4, 0xFF102030)).asInt(), 0);

  Ref<BitmapData> b = filled(4, 4, 0xFF102030);
  b->setPixel32(2, 1, 0x80102030);
  b->setPixel32(3, 3, 0xFF203010);
  Ref<BitmapData> diff = runtime::fromDynamic<Ref<BitmapData>>(U::compare(a, b));
  ASSERT_TRUE(diff);
  // These pixels differ in alpha alone, so the result holds white with the alpha difference, 0xFF
  // - 0x80 = 0x7F.
  EXPECT_EQ(diff->getPixel32(2, 1), 0x7FFFFFFFu);
  // The colours differ, so each channel holds its wrapped difference under full alpha: 0x10 - 0x20
  // gives 0xF0, and 0x30 - 0x10 gives 0x20. Equal pixels give 0.
  EXPECT_EQ(diff->getPixel32(3, 3), 0xFFF0F020u);
  EXPECT_EQ(diff->getPixel32(0, 0), 0u);
}

TEST(FlxBitmapDataUtil, ReplaceColorResults) {
  Ref<BitmapData> b = filled(3, 2, 0xFF000000);
  // No match gives no value at all, while a replacement made without asking for positions gives an
  // empty list. Callers can thus tell the two apart.
  EXPECT_FALSE(U::replaceColor(*b, 0xFFFFFFFF, 0xFF00FF00).has_value());
  auto replaced = U::replaceColor(*b, 0xFF000000, 0xFF00FF00);
  ASSERT_TRUE(replaced.has_value());
  EXPECT_TRUE(replaced->empty());
  EXPECT_EQ(b->getPixel32(2, 1), 0xFF00FF00u);

  b->setPixel32(2, 0, 0xFF0000FF);
  b->setPixel32(0, 1, 0xFF0000FF);
  // Positions come row by row, so (2, 0) precedes (0, 1) although its x is larger.
  auto positions = U::replaceColor(*b, 0xFF0000FF, 0xFFFF0000, true);
  ASSERT_TRUE(positions.has_value());
  ASSERT_EQ(positions->size(), 2u);
  EXPECT_EQ((*positions)[0]->x, 2);
  EXPECT_EQ((*positions)[0]->y, 0);
  EXPECT_EQ((*positions)[1]->x, 0);
  EXPECT_EQ((*positions)[1]->y, 1);
  // When positions are requested, the absence of a match is an empty list instead of no value.
  EXPECT_TRUE(U::replaceColor(*b, 0x12345678, 0, true)->empty());
}

TEST(FlxBitmapDataUtil, ReplaceColorStaysInsideRectangleAndBitmap) {
  Ref<BitmapData> b = filled(4, 4, 0);
  // Covers columns and rows 1 to 2, which leaves the corners (0, 0) and (3, 3) outside.
  Ref<math::FlxRect> rect = math::FlxRect::get(1, 1, 2, 2);
  U::replaceColor(*b, 0, 0xFFFFFFFF, false, rect.get());
  EXPECT_EQ(b->getPixel32(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(b->getPixel32(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(b->getPixel32(0, 0), 0u);
  EXPECT_EQ(b->getPixel32(3, 3), 0u);

  // An area reaching past the bitmap must not count the outside as matches.
  Ref<BitmapData> opaque = filled(2, 2, 0xFFFFFFFF);
  Ref<math::FlxRect> past = math::FlxRect::get(1, 1, 5, 5);
  // The bitmap is white throughout and the colour sought is 0, so a reported match could come only
  // from beyond its edge.
  EXPECT_FALSE(U::replaceColor(*opaque, 0, 0xFF00FF00, false, past.get()).has_value());
  auto none = U::replaceColor(*opaque, 0, 0xFF00FF00, true, past.get());
  EXPECT_TRUE(none->empty());
}

TEST(FlxBitmapDataUtil, AddSpacesAndBordersExtrudesEdges) {
  Ref<BitmapData> sheet = numbered(32, 16);
  // Two frames of 16 with a border of 1 on each side and one gap of 2 make 16 * 2 + 4 + 2 = 38
  // wide. The single row is 16 + 2 = 18 high.
  Ref<BitmapData> out = U::addSpacesAndBorders(*sheet, math::FlxPoint(16, 16), math::FlxPoint(2, 0),
                                               math::FlxPoint(1, 1));
  ASSERT_EQ(out->width(), 38);
  ASSERT_EQ(out->height(), 18);
  // The second frame starts after the first one's 18 columns with borders, the gap of 2 and its
  // own left border: 18 + 2 + 1 = 21.
  const int frameLeft[] = {1, 21};
  for (int f = 0; f < 2; ++f) {
    const int left = frameLeft[f], srcLeft = f * 16;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(out->getPixel32(left + x, 1 + y), sheet->getPixel32(srcLeft + x, y)) << f << " " << x << "," << y;
    // edges repeat the nearest frame pixel, corners included
    for (int y = -1; y <= 16; ++y) {
      // Rows -1 and 16 are the border above and below the frame, so clamping makes the corners
      // repeat the frame's corner pixels.
      int sy = std::clamp(y, 0, 15);
      EXPECT_EQ(out->getPixel32(left - 1, 1 + y), sheet->getPixel32(srcLeft, sy)) << f << " left " << y;
      EXPECT_EQ(out->getPixel32(left + 16, 1 + y), sheet->getPixel32(srcLeft + 15, sy)) << f << " right " << y;
    }
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(out->getPixel32(left + x, 0), sheet->getPixel32(srcLeft + x, 0));
      EXPECT_EQ(out->getPixel32(left + x, 17), sheet->getPixel32(srcLeft + x, 15));
    }
  }
  // Columns 18 and 19 are the gap, between the first frame's right border at 17 and the second's
  // left border at 20.
  EXPECT_EQ(out->getPixel32(18, 5), 0u) << "spacing stays empty";
  EXPECT_EQ(out->getPixel32(19, 5), 0u);
}

TEST(FlxBitmapDataUtil, ZeroFrameSizeAndRotationCountGiveACopy) {
  Ref<BitmapData> sheet = numbered(8, 8);
  // One frame dimension of zero is enough to give back an unchanged copy. It must be a separate
  // bitmap, so that changing it leaves the sheet alone.
  Ref<BitmapData> a = U::addSpacesAndBorders(*sheet, math::FlxPoint(0, 8));
  EXPECT_NE(a, sheet);
  EXPECT_EQ(U::compare(a, sheet).asInt(), 0);
  Ref<BitmapData> r = U::generateRotations(*sheet, 0);
  EXPECT_NE(r, sheet);
  EXPECT_EQ(U::compare(r, sheet).asInt(), 0);
}

TEST(FlxBitmapDataUtil, GenerateRotationsGrid) {
  struct Case {
    int rotations;
    bool enlarge;
    int width, height;
  };
  // Cells are square with the brush's longer side, 20, or 30 when enlarged. 16 rotations fill a 4
  // by 4 grid; 10 need 4 columns and 3 rows, hence 80 by 60.
  const Case cases[] = {{16, false, 80, 80}, {10, false, 80, 60}, {16, true, 120, 120}, {1, false, 20, 20}};
  Ref<BitmapData> brush = filled(10, 20, 0xFFFF0000);
  for (Case c : cases) {
    Ref<BitmapData> out = U::generateRotations(*brush, c.rotations, false, c.enlarge);
    EXPECT_EQ(out->width(), c.width) << c.rotations;
    EXPECT_EQ(out->height(), c.height) << c.rotations;
  }
  // 0 degrees: upright brush centred in its cell; 90 degrees (4 steps): lying
  Ref<BitmapData> four = U::generateRotations(*brush, 4);
  // Upright, the brush covers columns 5 to 14 of the first cell, so (10, 1) is red and (2, 10)
  // empty. Lying in the second cell, which starts at column 20, it covers rows 5 to 14, so (22,
  // 10) is red and (30, 1) empty.
  EXPECT_EQ(four->getPixel32(10, 1), 0xFFFF0000u);
  EXPECT_EQ(four->getPixel32(2, 10), 0u);
  EXPECT_EQ(four->getPixel32(22, 10), 0xFFFF0000u);
  EXPECT_EQ(four->getPixel32(30, 1), 0u);
  // 10 rotations: the last two cells repeat 0 and 36 degrees (360 and 396,
  // so a few edge pixels may round the other way)
  Ref<BitmapData> ten = U::generateRotations(*brush, 10);
  // With 4 cells in a row, the third row starts at y = 40 and its cells at x = 40 and x = 60 are
  // the eleventh and twelfth. They are compared with the first two by counting the pixels that
  // differ.
  int differ0 = 0, differ36 = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      differ0 += ten->getPixel32(40 + x, 40 + y) != ten->getPixel32(x, y);
      differ36 += ten->getPixel32(60 + x, 40 + y) != ten->getPixel32(20 + x, y);
    }
  EXPECT_LE(differ0, 2);
  EXPECT_LE(differ36, 4);
  // The centre of the last cell, which the brush covers at any angle; this shows that the cell was
  // drawn and not left empty.
  EXPECT_EQ(ten->getPixel32(70, 50), 0xFFFF0000u);
}

TEST(FlxBitmapDataUtil, ScriptAccess) {
  using test::callStatic;
  EXPECT_EQ(callStatic("flixel.util.FlxBitmapDataUtil", "getDiff", {runtime::Dynamic(10), runtime::Dynamic(20)}).asInt(),
            246);
  runtime::Dynamic b = runtime::Dynamic(static_cast<runtime::Object*>(filled(2, 2, 0xFF000000).get()));
  // keep the bitmap alive across the calls
  Ref<BitmapData> keep = runtime::fromDynamic<Ref<BitmapData>>(b);
  // The missing value for no match reaches a script as null.
  EXPECT_TRUE(callStatic("flixel.util.FlxBitmapDataUtil", "replaceColor",
                         {b, runtime::Dynamic(0x12345678), runtime::Dynamic(0)})
                  .isNull());
  runtime::Dynamic rot = callStatic("flixel.util.FlxBitmapDataUtil", "generateRotations", {b});
  // The rotation count is left to its default, which puts four cells of 2 pixels side by side.
  EXPECT_EQ(runtime::fromDynamic<Ref<BitmapData>>(rot)->width(), 8);
  EXPECT_NE(test::readStatic("flixel.util.FlxBitmapDataUtil", "matrix").asObject(), nullptr);
  const runtime::StaticInfo& matrix = test::staticOf("flixel.util.FlxBitmapDataUtil", "matrix");
  // The matrix can be read from scripts, but assigning a number or an object of another class is
  // refused, and the field still holds a matrix afterwards.
  EXPECT_THROW(matrix.set(runtime::Dynamic(3)), runtime::Error);
  EXPECT_THROW(matrix.set(b), runtime::Error) << "a bitmap is not a matrix";
  EXPECT_NE(U::matrix, nullptr);
}

}  // namespace
}  // namespace flixel::util
