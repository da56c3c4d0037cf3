/*
 * Checks segment clipping against a rectangle, pixel overlap between bitmaps and then between
 * sprites, and the walls built around a camera. The bitmap tests call the scan directly, while the
 * sprite tests reach it through PixelPair, so position, rotation and camera come into play.
 * Several tests touch state that outlives them: the rectangle, point and bitmap pools, the static
 * boundsA and boundsB, and FlxG::worldBounds. Those tests read that state straight after the call,
 * and two of them also clear or restore it.
 */
#include "flixel/util/FlxCollision.h"

#include <gtest/gtest.h>

#include <optional>

#include "StaticCall.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRect.h"
#include "flixel/util/FlxBitmapDataPool.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"

namespace flixel::util {
namespace {

using C = FlxCollision;
using math::FlxPoint;
using math::FlxRect;
using platform::display::BitmapData;
using platform::geom::Rectangle;
using runtime::Ref;

// A segment from (sx, sy) to (ex, ey) with the entry point expected for it; an empty hit means
// that the segment misses the rectangle.
struct Seg {
  const char* name;
  double sx, sy, ex, ey;
  std::optional<std::pair<double, double>> hit;
};

TEST(FlxCollision, RectEntryAndExit) {
  const Seg entries[] = {
      {"start inside", 5, 5, 100, -40, {{5, 5}}},
      {"start on the edge", 0, 3, -9, 3, {{0, 3}}},
      {"from the left", -5, 5, 15, 5, {{0, 5}}},
      {"from the right", 15, 5, -5, 5, {{10, 5}}},
      {"vertical from above", 5, -5, 5, 15, {{5, 0}}},
      {"vertical from below", 5, 15, 5, -5, {{5, 10}}},
      {"diagonal through the top", 0, -10, 10, 10, {{5, 0}}},
      {"diagonal through the bottom", 10, 20, 0, 0, {{5, 10}}},
      {"both left", -5, -5, -1, 20, std::nullopt},
      {"both above", -5, -5, 20, -1, std::nullopt},
      {"line passes above", -5, 2, 2, -20, std::nullopt},
  };
  // Taken with get and not weak, because a weak rectangle goes back to its pool in the first call
  // and this one serves every case.
  Ref<FlxRect> rect = FlxRect::get(0, 0, 10, 10);
  for (const Seg& s : entries) {
    // The diagonal from (0, -10) to (10, 10) climbs two units of y for each unit of x, so it
    // reaches the top edge y = 0 at x = 5.
    FlxPoint p = C::calcRectEntry(rect.get(), FlxPoint(s.sx, s.sy), FlxPoint(s.ex, s.ey));
    if (!s.hit) {
      EXPECT_FALSE(p) << s.name;
      continue;
    }
    // Must be an ASSERT: the next lines dereference the point.
    ASSERT_TRUE(p) << s.name;
    EXPECT_DOUBLE_EQ(p->x, s.hit->first) << s.name;
    EXPECT_DOUBLE_EQ(p->y, s.hit->second) << s.name;
  }
  // The same segment enters at x = 0 and leaves at x = 10, so mixing up the two ends would show
  // here.
  FlxPoint exit = C::calcRectExit(rect.get(), FlxPoint(-5, 5), FlxPoint(15, 5));
  ASSERT_TRUE(exit);
  EXPECT_DOUBLE_EQ(exit->x, 10);
  EXPECT_DOUBLE_EQ(exit->y, 5);
}

TEST(FlxCollision, ResultPointIsFilledAndWeakInputsGoBack) {
  // 99 lies far from the expected entry (0, 5), so a result that was not written cannot pass.
  FlxPoint result = FlxPoint::get(99, 99);
  Ref<FlxRect> rect = FlxRect::weak(0, 0, 10, 10);
  FlxPoint start = FlxPoint::weak(-5, 5), end = FlxPoint::weak(15, 5);
  FlxPoint got = C::calcRectEntry(rect.get(), start, end, result);
  // Compares the pointers, not the coordinates: the caller's own point has to come back.
  EXPECT_EQ(got.ptr(), result.ptr());
  EXPECT_DOUBLE_EQ(result->x, 0);
  // Each weak input went back to its pool, so the next take reuses it.
  EXPECT_EQ(FlxRect::get().get(), rect.get());
  // Both points are held at once, so the pool has to hand out two different objects. Either order
  // is accepted, as the order of return is not part of the check.
  FlxPoint again1 = FlxPoint::get(), again2 = FlxPoint::get();
  EXPECT_TRUE((again1.ptr() == end.ptr() && again2.ptr() == start.ptr()) ||
              (again1.ptr() == start.ptr() && again2.ptr() == end.ptr()));
}

TEST(FlxCollision, MissingArgumentsAreAnError) {
  // Calling by class and member name allows an empty argument list, which has to end in
  // runtime::Error.
  EXPECT_THROW(test::callStatic("flixel.util.FlxCollision", "calcRectEntry", {}), runtime::Error);
}

// Builds a white bitmap from alpha values given row by row. With w = 2, index 3 lands at column 3
// % 2 = 1, row 3 / 2 = 1. Pixels without a value keep alpha 0.
Ref<BitmapData> alphas(std::initializer_list<uint32_t> a, int w, int h) {
  Ref<BitmapData> b = runtime::make<BitmapData>(w, h, true, 0u);
  int i = 0;
  for (uint32_t v : a) {
    // The shift binds tighter than the or, so an alpha of 9 gives 0x09FFFFFF.
    b->setPixel32(i % w, i / w, v << 24 | 0xFFFFFF);
    ++i;
  }
  return b;
}

TEST(FlxCollision, OverlapScan) {
  struct Case {
    const char* name;
    std::initializer_list<uint32_t> a, b;
    int w, h, tolerance;
    bool hit;
  };
  // A hit needs one pixel where both alphas reach the tolerance. With {100, 200} against {200,
  // 100} at 150, each pixel has one side at 100, so nothing hits; 9 against 9 at tolerance 9 does
  // hit, so the bound is inclusive.
  const Case cases[] = {
      {"opaque 1x1", {255}, {255}, 1, 1, 1, true},
      {"transparent, tolerance 1", {0}, {0}, 1, 1, 1, false},
      {"transparent, tolerance 0", {0}, {0}, 1, 1, 0, true},
      {"odd pixel only", {0, 255}, {0, 255}, 2, 1, 1, true},
      {"never the same pixel", {255, 0, 0}, {0, 255, 0}, 3, 1, 1, false},
      {"below tolerance", {100, 200}, {200, 100}, 2, 1, 150, false},
      {"last odd of a 2x2", {0, 0, 0, 9}, {0, 0, 0, 9}, 2, 2, 9, true},
  };
  for (const Case& c : cases) {
    Ref<BitmapData> a = alphas(c.a, c.w, c.h), b = alphas(c.b, c.w, c.h);
    Rectangle area(0, 0, c.w, c.h);
    EXPECT_EQ(C::overlapPixels(*a, area, *b, area, c.tolerance), c.hit) << c.name;
  }
}

TEST(FlxCollision, OverlapScanTreatsOutsideAsTransparent) {
  Ref<BitmapData> small = alphas({255, 255, 255, 255}, 2, 2);
  // Opaque everywhere, so the outcome depends on the small bitmap alone.
  Ref<BitmapData> big = runtime::make<BitmapData>(8, 8, true, 0xFFFFFFFF);
  // The area reaches past the small bitmap: only its 2x2 corner can hit.
  EXPECT_FALSE(C::overlapPixels(*small, Rectangle(2, 0, 4, 4), *big, Rectangle(0, 0, 4, 4), 1));
  // An area starting at (1, 1) still covers the small bitmap's last pixel, whereas one starting at
  // x = 2 lies wholly beyond its columns 0 and 1.
  EXPECT_TRUE(C::overlapPixels(*small, Rectangle(1, 1, 4, 4), *big, Rectangle(0, 0, 4, 4), 1));
  // Columns -4 to -1 end just before the first real column.
  EXPECT_FALSE(C::overlapPixels(*small, Rectangle(-4, 0, 4, 4), *big, Rectangle(0, 0, 4, 4), 0 + 1));
}

// Two 10 x 10 sprites on a 100 x 100 camera, alpha as given.
struct PixelPair {
  // The sprites get separate graphics, because a later test writes different pixels into a and b.
  explicit PixelPair(uint32_t argb = 0xFFFFFFFF) {
    camera = runtime::make<FlxCamera>(0, 0, 100, 100, 1);
    for (Ref<FlxSprite>* s : {&a, &b}) {
      *s = runtime::make<FlxSprite>();
      (*s)->makeGraphic(10, 10, argb, true);
      (*s)->pixelPerfectPosition = false;
    }
  }
  ~PixelPair() {
    a->destroy();
    b->destroy();
  }
  bool check(int32_t tolerance = 1) { return C::pixelPerfectCheck(a.get(), b.get(), tolerance, camera.get()); }
  Ref<FlxCamera> camera;
  Ref<FlxSprite> a, b;
};

TEST(FlxCollision, PixelPerfectCheckOfPlainSprites) {
  struct Case {
    const char* name;
    uint32_t argb;
    double bx, by;
    int32_t tolerance;
    bool hit;
  };
  // Sprite a stays at the origin and covers 0 to 9 on both axes. With b at (9, 9) they share
  // exactly one pixel, and with b at x = 10 none. Alpha 0x80 is one below the tolerance 0x81.
  const Case cases[] = {
      {"1 x 1 corner overlap", 0xFFFFFFFF, 9, 9, 1, true},
      {"one pixel apart", 0xFFFFFFFF, 10, 9, 1, false},
      {"transparent, default tolerance", 0x00FFFFFF, 5, 5, 1, false},
      {"transparent, tolerance 0", 0x00FFFFFF, 5, 5, 0, true},
      {"half alpha below tolerance", 0x80FFFFFF, 5, 5, 0x81, false},
  };
  for (const Case& c : cases) {
    PixelPair pair(c.argb);
    pair.b->set_x(c.bx);
    pair.b->set_y(c.by);
    EXPECT_EQ(pair.check(c.tolerance), c.hit) << c.name;
  }
}

TEST(FlxCollision, GlobalOverlapCountsOnlyOpaquePixelsByDefault) {
  PixelPair pair(0x80FFFFFF);
  pair.b->set_x(5);
  EXPECT_TRUE(C::pixelPerfectCheck(pair.a.get(), pair.b.get()));
  // The two entry points differ in their default tolerance: alpha 0x80 is enough for the first and
  // too little for this one, until 0x80 is passed explicitly.
  EXPECT_FALSE(FlxG::pixelPerfectOverlap(pair.a.get(), pair.b.get()));
  EXPECT_TRUE(test::callStatic("flixel.FlxG", "pixelPerfectOverlap",
                               {runtime::toDynamic(pair.a), runtime::toDynamic(pair.b), runtime::Dynamic(0x80)})
                  .isTrue());
}

TEST(FlxCollision, PixelPerfectCheckFindsTheOddPixel) {
  PixelPair pair(0);
  pair.b->set_x(8);  // overlap: columns 8, 9 of A, row 0 only (b is 9 rows lower)
  pair.b->set_y(9);
  // Both opaque pixels meet at world (9, 9): A's at 0 + 9, 0 + 9 and B's at 8 + 1, 9 + 0.
  pair.a->get_pixels()->setPixel32(9, 9, 0xFFFFFFFF);
  pair.b->get_pixels()->setPixel32(1, 0, 0xFFFFFFFF);
  // The pixels were written straight into the bitmaps, so the sprites have to be told that their
  // frames are stale before the check.
  pair.a->dirty = pair.b->dirty = true;
  EXPECT_TRUE(pair.check());
  // The static bounds still hold the last check's overlap, in each sprite's own pixels. Another
  // check would overwrite them.
  EXPECT_EQ(C::boundsA->x, 8);
  EXPECT_EQ(C::boundsA->width, 2);
  EXPECT_EQ(C::boundsB->y, 0);
}

TEST(FlxCollision, RotatedSpritesAreRenderedIntoPooledBitmapsAndReturned) {
  // Starts from an empty pool so that the lengths below count only this test's bitmaps.
  FlxBitmapDataPool::clear();
  PixelPair pair;
  pair.b->set_x(5);
  pair.b->set_angle(90);
  EXPECT_TRUE(pair.check());
  // Only b is rotated, yet both sprites are rendered, so two bitmaps come back.
  EXPECT_EQ(FlxBitmapDataPool::length, 2);
  pair.b->set_x(30);
  EXPECT_FALSE(pair.check()) << "apart: no render";
  EXPECT_EQ(FlxBitmapDataPool::length, 2);
  FlxBitmapDataPool::clear();
}

TEST(FlxCollision, CameraWallRectangles) {
  struct Box {
    double x, y, w, h;
  };
  struct Case {
    bool outside;
    Box walls[4];
    Box world;
  };
  // The walls come in the order left, right, top, bottom. Outside, the top and bottom ones span
  // 640 + 2 * 16 = 672 to close the corners. Inside, the side walls shrink to 480 - 2 * 16 = 448
  // and the right one starts at 640 - 16 = 624.
  const Case cases[] = {
      {true, {{-16, 0, 16, 480}, {640, 0, 16, 480}, {-16, -16, 672, 16}, {-16, 480, 672, 16}}, {-16, -16, 672, 512}},
      {false, {{0, 16, 16, 448}, {624, 16, 16, 448}, {0, 0, 640, 16}, {0, 464, 640, 16}}, {0, 0, 640, 480}},
  };
  // The last argument of createCameraWall makes it adjust the world bounds. A separate rectangle
  // is put in place so that the saved one stays untouched, and its odd values match neither
  // expected result.
  Ref<FlxRect> saved = FlxG::worldBounds;
  FlxG::worldBounds = FlxRect::get(1, 2, 3, 4);
  auto camera = runtime::make<FlxCamera>(0, 0, 640, 480, 1);
  for (const Case& c : cases) {
    Ref<group::FlxTypedGroup> walls = C::createCameraWall(camera.get(), c.outside, 16, true);
    // The loop below indexes four members, so a wrong count has to stop the test.
    ASSERT_EQ(walls->get_length(), 4);
    for (int i = 0; i < 4; ++i) {
      auto* wall = dynamic_cast<FlxObject*>(walls->members[size_t(i)].get());
      ASSERT_TRUE(wall);
      const Box& want = c.walls[i];
      EXPECT_EQ(wall->x, want.x) << c.outside << " wall " << i;
      EXPECT_EQ(wall->y, want.y) << c.outside << " wall " << i;
      EXPECT_EQ(wall->width, want.w) << c.outside << " wall " << i;
      EXPECT_EQ(wall->height, want.h) << c.outside << " wall " << i;
      EXPECT_TRUE(wall->immovable);
    }
    EXPECT_EQ(FlxG::worldBounds->x, c.world.x);
    EXPECT_EQ(FlxG::worldBounds->width, c.world.w);
    EXPECT_EQ(FlxG::worldBounds->height, c.world.h);
  }
  FlxG::worldBounds = saved;
}

}  // namespace
}  // namespace flixel::util
