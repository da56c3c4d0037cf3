/*
 * Checks FlxRect's geometry, its object pool and the read-only view over it. Most tests walk a
 * table of cases: take a rectangle from the pool, apply one operation, compare all four fields
 * with expectBox and put the rectangle back. The pool is static state shared by these tests, so
 * pool checks compare with a length read just before instead of a fixed number. A rectangle or
 * point made with weak() may be put back by the operation that receives it, and several tests pin
 * down which operations do so.
 */
#include "flixel/math/FlxRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flixel/math/FlxPoint.h"
#include "flixel/math/FlxReadOnlyRect.h"

namespace flixel::math {
namespace {

using runtime::Ref;

struct Box {
  double x, y, w, h;
};

// A tolerance of 0 demands equal values, and a NaN in any field fails. The name is printed on
// failure, so a table-driven test shows which case broke.
void expectBox(const FlxRect& r, Box b, double tolerance, const char* name) {
  EXPECT_NEAR(r.x, b.x, tolerance) << name;
  EXPECT_NEAR(r.y, b.y, tolerance) << name;
  EXPECT_NEAR(r.width, b.w, tolerance) << name;
  EXPECT_NEAR(r.height, b.h, tolerance) << name;
}

int32_t parked() { return FlxRect::_pool().get_length(); }

TEST(FlxRectPool, PutTwiceParksOnceAndPutWeakIgnoresPlainRects) {
  Ref<FlxRect> r = FlxRect::get(1, 2, 3, 4);
  int32_t before = parked();
  // putWeak acts only on weak rectangles. This one came from get, so the pool length must not
  // move.
  r->putWeak();
  EXPECT_EQ(parked(), before);
  r->put();
  // The second put must add nothing. If one object were parked twice, two later get calls could
  // hand the same rectangle to two owners.
  r->put();
  EXPECT_EQ(parked(), before + 1);
  // get hands out the rectangle parked last, so r is in use again from here and the put below is a
  // proper return.
  EXPECT_EQ(FlxRect::get().get(), r.get());
  r->put();
}

TEST(FlxRectPool, IntersectionParksAWeakArgumentButClipToKeepsIt) {
  Ref<FlxRect> a = FlxRect::weak(0, 0, 10, 10);
  Ref<FlxRect> b = FlxRect::weak(5, 5, 10, 10);
  // clipTo only reads its argument, so b is still usable for the intersection below. The spans 0
  // to 10 and 5 to 15 share 5 to 10, hence a box 5 wide and 5 high.
  a->clipTo(b.get());
  EXPECT_FALSE(a->_inPool);
  EXPECT_FALSE(b->_inPool);
  EXPECT_TRUE(b->_weak);
  expectBox(*a, {5, 5, 5, 5}, 0, "clipTo");
  // intersection does consume a weak argument. The Ref still keeps b alive, so its _inPool flag
  // can be read afterwards.
  Ref<FlxRect> out = a->intersection(b.get());
  EXPECT_TRUE(b->_inPool);
  out->put();
  a->put();
}

TEST(FlxRect, OverlapAndIntersection) {
  struct Case {
    Box a, b;
    bool overlaps;
    Box intersection;
  };
  // Touching is not overlapping: in the first case 0 + 10 equals the other left edge, so the
  // overlap is false and the result is all zeros, not a box of zero width at x 10.
  const Case cases[] = {
      {{0, 0, 10, 10}, {10, 0, 10, 10}, false, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}},
      {{0, 0, 10, 10}, {0, 10, 10, 10}, false, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {2, 2, 2, 2}, true, {2, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    Ref<FlxRect> a = FlxRect::get(c.a.x, c.a.y, c.a.w, c.a.h);
    Ref<FlxRect> b = FlxRect::get(c.b.x, c.b.y, c.b.w, c.b.h);
    // Must run before the intersection, which overwrites b with its result.
    EXPECT_EQ(a->overlaps(b.get()), c.overlaps);
    // The result may be the argument itself.
    a->intersection(b.get(), b.get());
    expectBox(*b, c.intersection, 0, "intersection");
    a->put();
    b->put();
  }
}

// Unlike overlaps, containment counts the edges: the corner (10, 10) is inside a 10 by 10 box at
// the origin, and a box contains its equal.
TEST(FlxRect, ContainmentIncludesEdges) {
  Ref<FlxRect> r = FlxRect::get(0, 0, 10, 10);
  Ref<FlxRect> same = FlxRect::get(0, 0, 10, 10);
  EXPECT_TRUE(r->contains(same.get()));
  EXPECT_TRUE(r->containsXY(10, 10));
  EXPECT_FALSE(r->containsXY(10.5, 0));
  EXPECT_TRUE(r->containsPoint(FlxPoint::weak(0, 10)));
  r->put();
  same->put();
}

TEST(FlxRect, SettersAndNormalisation) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*op)(FlxRect& r);
    Box expected;
  };
  // Negative sizes are folded back: setAbs(10, 10, -4, -6) starts at 10 - 4 = 6 and 10 - 6 = 4
  // with size 4 by 6. Rounding sends halves upwards, so 1.5 becomes 2 but -1.5 becomes -1.
  const Case cases[] = {
      {"setAbs", [](FlxRect& r) { r.setAbs(10, 10, -4, -6); }, {6, 4, 4, 6}},
      {"setBoundsAbs", [](FlxRect& r) { r.setBoundsAbs(10, 10, 6, 4); }, {6, 4, 4, 6}},
      {"left", [](FlxRect& r) { r.set_left(2); }, {2, 0, 8, 10}},
      {"left then right",
       [](FlxRect& r) {
         // Moving one edge keeps the opposite one: left 2 leaves right at 10, width 8, then right
         // 4 leaves left at 2, width 2.
         r.set_left(2);
         r.set_right(4);
       },
       {2, 0, 2, 10}},
      {"top", [](FlxRect& r) { r.set_top(3); }, {0, 3, 10, 7}},
      {"union", [](FlxRect& r) { r.set(0, 0, 1, 1)->union_(FlxRect::weak(5, 5, 1, 1).get()); }, {0, 0, 6, 6}},
      {"unionWithPoint", [](FlxRect& r) { r.set(0, 0, 1, 1)->unionWithPoint(FlxPoint::weak(-2, 3)); }, {-2, 0, 3, 3}},
      {"fromTwoPoints", [](FlxRect& r) { r.fromTwoPoints(FlxPoint::weak(4, 1), FlxPoint::weak(1, 5)); }, {1, 1, 3, 4}},
      {"round", [](FlxRect& r) { r.set(1.5, -1.5, 2.5, 0.4)->round(); }, {2, -1, 3, 0}},
  };
  for (const Case& c : cases) {
    Ref<FlxRect> r = FlxRect::get(0, 0, 10, 10);
    c.op(*r);
    expectBox(*r, c.expected, 0, c.name);
    r->put();
  }
}

TEST(FlxRect, EmptinessIgnoresNegativeAndNaNSizes) {
  struct Case {
    double w, h;
    bool empty;
  };
  // Only a size equal to 0 makes a rectangle empty. A negative or NaN size does not.
  for (Case c : {Case{0, 3, true}, Case{3, 0, true}, Case{-1, 3, false}, Case{NAN, 3, false}}) {
    Ref<FlxRect> r = FlxRect::get(5, 5, c.w, c.h);
    EXPECT_EQ(r->get_isEmpty(), c.empty) << c.w << "x" << c.h;
    r->put();
  }
}

TEST(FlxRect, RotatedBounds) {
  struct Case {
    const char* name;
    double degrees;
    double ox, oy;  // NaN: default origin
    Box expected;
  };
  // The y axis points down, so 90 degrees maps (x, y) to (-y, x): the corner (10, 20) lands on
  // (-20, 10) and the bounds become x -20 to 0, y 0 to 10.
  const Case cases[] = {
      {"90 about the corner", 90, NAN, NAN, {-20, 0, 20, 10}},
      {"90 about the centre", 90, 5, 10, {-5, 5, 20, 10}},
      {"0 copies", 0, NAN, NAN, {0, 0, 10, 20}},
      {"360 copies", 360, NAN, NAN, {0, 0, 10, 20}},
      {"-90 as 270", -90, NAN, NAN, {0, -10, 20, 10}},
      {"270", 270, NAN, NAN, {0, -10, 20, 10}},
      {"180", 180, NAN, NAN, {-10, -20, 10, 20}},
  };
  for (const Case& c : cases) {
    Ref<FlxRect> r = FlxRect::get(0, 0, 10, 20);
    // An empty FlxPoint stands for no origin given, which rotates about the rectangle's top left
    // corner.
    FlxPoint origin = std::isnan(c.ox) ? FlxPoint() : FlxPoint::weak(c.ox, c.oy);
    Ref<FlxRect> out = r->getRotatedBounds(c.degrees, origin);
    expectBox(*out, c.expected, 1e-7, c.name);
    // A weak origin must have been put back by the call itself.
    if (origin) {
      EXPECT_TRUE(origin->_inPool) << c.name;
    }
    out->put();
    r->put();
  }
}

TEST(FlxRect, RotatedBoundsIntoItself) {
  Ref<FlxRect> r = FlxRect::get(0, 0, 10, 20);
  // The output is also the source, so the old position and size must be used before they are
  // overwritten.
  r->getRotatedBounds(90, FlxPoint(), r.get());
  expectBox(*r, {-20, 0, 20, 10}, 1e-7, "in place");
  r->put();
}

TEST(FlxRect, DebugTextAndMidpoint) {
  Ref<FlxRect> r = FlxRect::get(0, 0, 10, 20.5);
  EXPECT_EQ(r->toString(), "(x: 0 | y: 0 | w: 10 | h: 20.5)");
  FlxPoint mid = r->getMidpoint(FlxPoint());
  EXPECT_EQ(mid->x, 5);
  EXPECT_EQ(mid->y, 10.25);
  mid->put();
  r->put();
}

TEST(FlxReadOnlyRect, ReadsThroughToTheRectangle) {
  Ref<FlxRect> r = FlxRect::get(1, 2, 3, 4);
  FlxReadOnlyRect view(r);
  // Moving the rectangle after the view was made shows that the view refers to it and holds no
  // copy: right is 5 + 3 = 8.
  r->setPosition(5, 6);
  EXPECT_EQ(view.x(), 5);
  EXPECT_EQ(view.right(), 8);
  EXPECT_TRUE(view->containsXY(6, 7));
  // Putting the view parks the rectangle behind it, so r needs no put of its own.
  view.put();
  EXPECT_TRUE(r->_inPool);
}

}  // namespace
}  // namespace flixel::math
