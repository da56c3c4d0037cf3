#include "flixel/util/FlxCollision.h"

#include <gtest/gtest.h>

#include <optional>

#include "StaticCall.h"
#include "flixel/math/FlxRect.h"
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
  Ref<FlxRect> rect = FlxRect::get(0, 0, 10, 10);
  for (const Seg& s : entries) {
    FlxPoint p = C::calcRectEntry(rect.get(), FlxPoint(s.sx, s.sy), FlxPoint(s.ex, s.ey));
    if (!s.hit) {
      EXPECT_FALSE(p) << s.name;
      continue;
    }
    ASSERT_TRUE(p) << s.name;
    EXPECT_DOUBLE_EQ(p->x, s.hit->first) << s.name;
    EXPECT_DOUBLE_EQ(p->y, s.hit->second) << s.name;
  }
  FlxPoint exit = C::calcRectExit(rect.get(), FlxPoint(-5, 5), FlxPoint(15, 5));
  ASSERT_TRUE(exit);
  EXPECT_DOUBLE_EQ(exit->x, 10);
  EXPECT_DOUBLE_EQ(exit->y, 5);
}

TEST(FlxCollision, ResultPointIsFilledAndWeakInputsGoBack) {
  FlxPoint result = FlxPoint::get(99, 99);
  Ref<FlxRect> rect = FlxRect::weak(0, 0, 10, 10);
  FlxPoint start = FlxPoint::weak(-5, 5), end = FlxPoint::weak(15, 5);
  FlxPoint got = C::calcRectEntry(rect.get(), start, end, result);
  EXPECT_EQ(got.ptr(), result.ptr());
  EXPECT_DOUBLE_EQ(result->x, 0);
  // Each weak input went back to its pool, so the next take reuses it.
  EXPECT_EQ(FlxRect::get().get(), rect.get());
  FlxPoint again1 = FlxPoint::get(), again2 = FlxPoint::get();
  EXPECT_TRUE((again1.ptr() == end.ptr() && again2.ptr() == start.ptr()) ||
              (again1.ptr() == start.ptr() && again2.ptr() == end.ptr()));
}

TEST(FlxCollision, MissingArgumentsAreAnError) {
  EXPECT_THROW(test::callStatic("flixel.util.FlxCollision", "calcRectEntry", {}), runtime::Error);
}

Ref<BitmapData> alphas(std::initializer_list<uint32_t> a, int w, int h) {
  Ref<BitmapData> b = runtime::make<BitmapData>(w, h, true, 0u);
  int i = 0;
  for (uint32_t v : a) {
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
  Ref<BitmapData> big = runtime::make<BitmapData>(8, 8, true, 0xFFFFFFFF);
  // The area reaches past the small bitmap: only its 2x2 corner can hit.
  EXPECT_FALSE(C::overlapPixels(*small, Rectangle(2, 0, 4, 4), *big, Rectangle(0, 0, 4, 4), 1));
  EXPECT_TRUE(C::overlapPixels(*small, Rectangle(1, 1, 4, 4), *big, Rectangle(0, 0, 4, 4), 1));
  EXPECT_FALSE(C::overlapPixels(*small, Rectangle(-4, 0, 4, 4), *big, Rectangle(0, 0, 4, 4), 0 + 1));
}

}  // namespace
}  // namespace flixel::util
