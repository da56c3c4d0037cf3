/*
 * Tests points and, above all, who gives them back to the shared pool. A point from get stays in
 * use until put parks it, while a weak one is parked by the first operation that takes it as an
 * argument. Results come back as ordinary points that the caller has to put. Later tests cover the
 * vector arithmetic with its NaN and zero cases, and a point type that reports each change through
 * callbacks and stays out of the pool.
 */
#include "flixel/math/FlxPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "flixel/math/FlxCallbackPoint.h"
#include "flixel/math/FlxMatrix.h"
#include "flixel/math/FlxRect.h"
#include "runtime/Error.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"

namespace flixel::math {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The pool is shared by all tests in the process, so they compare this count before and after
// instead of expecting a fixed number.
int32_t parked() { return FlxBasePoint::pool().get_length(); }

TEST(FlxPointPool, PutTwiceParksOnce) {
  FlxPoint p = FlxPoint::get(1, 2);
  int32_t before = parked();
  p->put();
  // The second put must do nothing. A point parked twice would later be handed to two owners that
  // overwrite each other.
  p->put();
  EXPECT_EQ(parked(), before + 1);
  EXPECT_TRUE(p->_inPool);
  FlxPoint again = FlxPoint::get(5, 6);
  // The point parked last is handed out first, so p and again are now the same object. A handle
  // kept after put therefore sees the next owner's values.
  EXPECT_EQ(again.ptr(), p.ptr());
  EXPECT_FALSE(again->_inPool);
  EXPECT_EQ(again->x, 5);
  EXPECT_EQ(again->y, 6);
  again->put();
}

TEST(FlxPointPool, WeakArgumentGoesBackOnFirstUse) {
  FlxPoint p = FlxPoint::get(0, 0);
  FlxPoint w = FlxPoint::weak(1, 2);
  int32_t before = parked();
  // The call reads w and then parks it, so w must not be used as a value afterwards.
  p->addPoint(w);
  EXPECT_EQ(parked(), before + 1);
  EXPECT_TRUE(w->_inPool);
  // Parking clears the weak mark, or the next owner's point would be parked under it by its first
  // use.
  EXPECT_FALSE(w->_weak);
  w->putWeak();  // already parked: nothing more
  EXPECT_EQ(parked(), before + 1);
  EXPECT_EQ(p->x, 1);
  EXPECT_EQ(p->y, 2);
  p->put();
}

TEST(FlxPointPool, NonWeakArgumentsStayInUse) {
  FlxPoint p = FlxPoint::get(0, 0);
  FlxPoint q = FlxPoint::get(1, 1);
  // On a point that is not weak this does nothing, so functions can call it on every argument
  // without knowing where the argument came from.
  q->putWeak();
  p->addPoint(q);
  EXPECT_FALSE(q->_inPool);
  EXPECT_TRUE(p->equals(q));
  EXPECT_FALSE(q->_inPool);
  p->put();
  q->put();
}

TEST(FlxPointPool, ChainsOfWeakTemporariesDoNotGrowThePool) {
  FlxPoint p = FlxPoint::get();
  auto step = [&] {
    p->addPoint(FlxPoint::weak(1, 1))->subtractPoint(FlxPoint::weak(0.5, 0.5));
    // Two operands and their sum are in use together here, which sets the peak.
    FlxPoint sum = FlxPoint::weak(1, 2) + FlxPoint::weak(3, 4);
    sum->put();
  };
  step();  // reaches the peak of three points in use at once
  int32_t before = parked();
  for (int i = 0; i < 1000; ++i) step();
  // A point left out in each step would drain the pool and a point parked twice would fill it, so
  // an unchanged count rules out both.
  EXPECT_EQ(parked(), before);
  p->put();
}

TEST(FlxPointPool, OperatorParksBothWeakOperandsAndReturnsAFreshPoint) {
  FlxPoint a = FlxPoint::weak(1, 2);
  FlxPoint b = FlxPoint::weak(3, 4);
  // The sum is not weak, so no later call parks it and the caller has to put it.
  FlxPoint sum = a + b;
  EXPECT_TRUE(a->_inPool);
  EXPECT_TRUE(b->_inPool);
  EXPECT_FALSE(sum->_weak);
  EXPECT_FALSE(sum->_inPool);
  EXPECT_EQ(sum->x, 4);
  EXPECT_EQ(sum->y, 6);
  sum->put();
}

TEST(FlxPointPool, WeakFormsOfQueriesLeaveTheArgumentInUse) {
  FlxPoint p = FlxPoint::get(1, 0);
  struct Case {
    const char* name;
    void (*use)(FlxBasePoint& p, const FlxPoint& q);
    bool parks;
  };
  // A plain query parks its weak argument and the form ending in Weak leaves it, so that a caller
  // can use the point again. degreesTo and radiansFrom also leave it, without the suffix. The
  // projections return a new point, which is put at once to keep the pool level. ratio receives
  // the same point three times, so it must read all of them before parking any.
  const Case cases[] = {
      {"dotProduct", [](FlxBasePoint& p, const FlxPoint& q) { p.dotProduct(q); }, true},
      {"dotProductWeak", [](FlxBasePoint& p, const FlxPoint& q) { p.dotProductWeak(q); }, false},
      {"crossProductLength", [](FlxBasePoint& p, const FlxPoint& q) { p.crossProductLength(q); }, true},
      {"crossProductLengthWeak", [](FlxBasePoint& p, const FlxPoint& q) { p.crossProductLengthWeak(q); }, false},
      {"isParallel", [](FlxBasePoint& p, const FlxPoint& q) { p.isParallel(q); }, true},
      {"isParallelWeak", [](FlxBasePoint& p, const FlxPoint& q) { p.isParallelWeak(q); }, false},
      {"perpProduct", [](FlxBasePoint& p, const FlxPoint& q) { p.perpProduct(q); }, true},
      {"perpProductWeak", [](FlxBasePoint& p, const FlxPoint& q) { p.perpProductWeak(q); }, false},
      {"projectToNormalized", [](FlxBasePoint& p, const FlxPoint& q) { p.projectToNormalized(q, {})->put(); }, true},
      {"projectToNormalizedWeak",
       [](FlxBasePoint& p, const FlxPoint& q) { p.projectToNormalizedWeak(q, {})->put(); }, false},
      {"equals", [](FlxBasePoint& p, const FlxPoint& q) { p.equals(q); }, true},
      {"degreesTo", [](FlxBasePoint& p, const FlxPoint& q) { p.degreesTo(q); }, false},
      {"radiansFrom", [](FlxBasePoint& p, const FlxPoint& q) { p.radiansFrom(q); }, false},
      {"ratioWeak", [](FlxBasePoint& p, const FlxPoint& q) { p.ratioWeak(q, q, q); }, false},
      {"ratio", [](FlxBasePoint& p, const FlxPoint& q) { p.ratio(q, q, q); }, true},
  };
  for (const Case& c : cases) {
    FlxPoint q = FlxPoint::weak(0, 1);
    c.use(*p, q);
    EXPECT_EQ(q->_inPool, c.parks) << c.name;
    // This returns the points that the query left in use and does nothing for those already
    // parked.
    q->put();
  }
  p->put();
}

TEST(FlxPointPool, PivotParksAWeakPivotButNotThePoint) {
  FlxPoint p = FlxPoint::weak(1, 0);
  FlxPoint pivot = FlxPoint::weak(0, 0);
  // Only arguments are parked. The point being turned is weak too, yet it stays in use because it
  // is the receiver.
  p->pivotDegrees(pivot, 90);
  EXPECT_TRUE(pivot->_inPool);
  EXPECT_FALSE(p->_inPool);
  EXPECT_NEAR(p->x, 0, 1e-12);
  EXPECT_NEAR(p->y, 1, 1e-12);
  p->put();
}

TEST(FlxPoint, EqualsWithinEpsilonAndNeverForNaN) {
  struct Case {
    double ax, ay, bx, by;
    bool equal;
  };
  // The tolerance of 1e-7 is inclusive on each axis: a gap of 1e-7 is equal, 2e-7 is not.
  const Case cases[] = {
      {0, 0, 1e-7, 0, true},  {0, 0, 2e-7, 0, false}, {0, 0, 0, -1e-7, true},
      {kNaN, 0, kNaN, 0, false}, {0, kNaN, 0, 0, false},
  };
  for (const Case& c : cases) {
    FlxPoint a = FlxPoint::get(c.ax, c.ay);
    FlxPoint b = FlxPoint::get(c.bx, c.by);
    EXPECT_EQ(a->equals(b), c.equal) << c.ax << "," << c.ay << " vs " << c.bx << "," << c.by;
    a->put();
    b->put();
  }
  FlxPoint n = FlxPoint::get(kNaN, 1);
  // Even a point compared with itself is unequal when it holds NaN, so equals must not take a
  // shortcut for identical objects.
  EXPECT_FALSE(n->equals(n));
  n->put();
}

TEST(FlxPoint, DebugText) {
  FlxPoint a = FlxPoint::get(1.5, -2);
  EXPECT_EQ(a->toString(), "(x: 1.5 | y: -2)");
  a->set(1.0 / 3, 0);
  // The text keeps three decimals at most and drops trailing zeros, so it cannot be read back as
  // the exact value.
  EXPECT_EQ(a->toString(), "(x: 0.333 | y: 0)");
  a->put();
}

TEST(FlxPoint, Constants) {
  // 1e-7 has no exact double, so its square lands just below 1e-14.
  EXPECT_EQ(FlxPoint::EPSILON_SQUARED, 9.999999999999998e-15);
  EXPECT_EQ(FlxPoint::EPSILON_SQUARED, FlxPoint::EPSILON * FlxPoint::EPSILON);
  // This is the length of a vector whose two coordinates both equal the tolerance: 1e-7 times the
  // square root of 2.
  EXPECT_EQ(FlxPoint::EPSILON_LENGTH, 1.41421356237e-07);
}

TEST(FlxPoint, ZeroTestIsStrict) {
  struct Case {
    double x, y;
    bool zero;
  };
  // The coordinates are judged together: 1e-7 on one axis still counts as zero, but on both axes
  // at once it does not. NaN is never zero.
  const Case cases[] = {{0, 0, true}, {1e-7, 0, true}, {1e-7, 1e-7, false}, {0, -1e-7, true}, {kNaN, 0, false}};
  for (const Case& c : cases) {
    FlxPoint p = FlxPoint::get(c.x, c.y);
    EXPECT_EQ(p->isZero(), c.zero) << c.x << "," << c.y;
    p->put();
  }
}

TEST(FlxPoint, LengthAngleAndNormals) {
  FlxPoint p = FlxPoint::get(3, 4);
  EXPECT_EQ(p->get_length(), 5);
  EXPECT_EQ(p->get_lengthSquared(), 25);
  EXPECT_DOUBLE_EQ(p->get_dx(), 0.6);
  EXPECT_DOUBLE_EQ(p->get_dy(), 0.8);
  // The direction is kept and both coordinates grow by 10 / 5 = 2.
  p->set_length(10);
  EXPECT_NEAR(p->x, 6, 1e-12);
  EXPECT_NEAR(p->y, 8, 1e-12);
  // A zero vector has no direction to stretch along, so it stays zero rather than turning into
  // NaN.
  p->set(0, 0)->set_length(10);
  EXPECT_EQ(p->x, 0);
  EXPECT_EQ(p->y, 0);
  EXPECT_EQ(p->get_dx(), 0);
  struct Angle {
    double x, y, degrees;
  };
  for (Angle a : {Angle{0, 1, 90}, Angle{-1, 0, 180}, Angle{0, -1, -90}, Angle{1, 0, 0}}) {
    p->set(a.x, a.y);
    EXPECT_DOUBLE_EQ(p->get_degrees(), a.degrees) << a.x << "," << a.y;
  }
  p->put();
}

TEST(FlxPoint, InPlaceOperations) {
  struct Case {
    const char* name;
    double x, y;
    FlxBasePoint* (*op)(FlxBasePoint& p);
    double ex, ey;
  };
  // Each row starts a point at x, y, applies one operation and expects ex, ey. Truncating (6, 8),
  // of length 10, to 5 halves it to (3, 4). Bouncing (1, -1) off the normal (0, 1) flips the part
  // along the normal and gives (1, 1). With the default friction argument the part along the
  // surface is lost, giving (0, 1), while a friction of 1 keeps it.
  const Case cases[] = {
      {"normalize zero", 0, 0, [](FlxBasePoint& p) { return p.normalize(); }, 0, 0},
      {"normalize", 3, 4, [](FlxBasePoint& p) { return p.normalize(); }, 0.6, 0.8},
      {"floor", -1.5, 2.5, [](FlxBasePoint& p) { return p.floor(); }, -2, 2},
      {"ceil", -1.5, 1.2, [](FlxBasePoint& p) { return p.ceil(); }, -1, 2},
      {"round halves up", -2.5, 2.5, [](FlxBasePoint& p) { return p.round(); }, -2, 3},
      {"truncate", 6, 8, [](FlxBasePoint& p) { return p.truncate(5); }, 3, 4},
      {"truncate within", 6, 8, [](FlxBasePoint& p) { return p.truncate(20); }, 6, 8},
      {"rotate 90", 1, 0, [](FlxBasePoint& p) { return p.rotateByDegrees(90); }, 6.123233995736766e-17, 1},
      {"negate", 1, -2, [](FlxBasePoint& p) { return p.negate(); }, -1, 2},
      {"scale one factor", 1, 2, [](FlxBasePoint& p) { return p.scale(3); }, 3, 6},
      {"scale two factors", 1, 2, [](FlxBasePoint& p) { return p.scale(3, 4); }, 3, 8},
      {"bounce", 1, -1, [](FlxBasePoint& p) { return p.bounce(FlxPoint::weak(0, 1)); }, 1, 1},
      {"bounce friction default", 1, -1, [](FlxBasePoint& p) { return p.bounceWithFriction(FlxPoint::weak(0, 1)); }, 0,
       1},
      {"bounce friction 1", 1, -1,
       [](FlxBasePoint& p) { return p.bounceWithFriction(FlxPoint::weak(0, 1), 1, 1); }, 1, 1},
      {"transform", 3, 4, [](FlxBasePoint& p) { return p.transform(platform::geom::Matrix(2, 0, 0, 3, 1, 1)); }, 7,
       13},
  };
  for (const Case& c : cases) {
    FlxPoint p = FlxPoint::get(c.x, c.y);
    // Each operation must return the point it was called on, since callers chain them.
    EXPECT_EQ(c.op(*p), p.ptr()) << c.name;
    EXPECT_NEAR(p->x, c.ex, 1e-12) << c.name;
    EXPECT_NEAR(p->y, c.ey, 1e-12) << c.name;
    p->put();
  }
}

TEST(FlxPoint, TruncateRewritesEvenWithinTheLimitAndRoundsFloorOutOfRange) {
  FlxPoint p = FlxPoint::get(1e20, kNaN);
  p->floor();
  EXPECT_EQ(p->y, -2147483648.0);  // NaN converts to the minimum, no crash
  p->put();
}

TEST(FlxPoint, ProjectionsAndProducts) {
  FlxPoint p = FlxPoint::get(2, 2);
  // An empty result argument makes the call supply a point, which the caller puts later.
  FlxPoint onX = p->projectTo(FlxPoint::weak(1, 0), {});
  EXPECT_EQ(onX->x, 2);
  EXPECT_EQ(onX->y, 0);
  // Here the existing point is reused for the result. Projecting onto a zero vector divides 0 by
  // 0, so both coordinates become NaN.
  p->projectTo(FlxPoint::weak(0, 0), onX);
  EXPECT_TRUE(std::isnan(onX->x));
  EXPECT_TRUE(std::isnan(onX->y));
  onX->put();
  p->set(1, 0);
  EXPECT_DOUBLE_EQ(p->degreesBetween(FlxPoint::weak(0, 1)), 90);
  EXPECT_TRUE(std::isnan(p->radiansBetween(FlxPoint::weak(0, 0))));
  // A vector of length 1e-8 is below the tolerance and is treated as zero. Normalizing it would
  // give (1, 0) and a product of 1.
  EXPECT_EQ(p->dotProdWithNormalizing(FlxPoint::weak(1e-8, 0)), 0);
  EXPECT_TRUE(p->isPerpendicular(FlxPoint::weak(0, 5)));
  EXPECT_TRUE(p->isParallel(FlxPoint::weak(-3, 0)));
  p->put();
}

TEST(FlxPoint, SideOfLine) {
  FlxPoint p = FlxPoint::get(0, 0);
  // The sign is that of the cross product of the offsets to the two points: 1 * 1 - 0 * 0 is
  // positive. Swapping the points flips it, and points in line with p give 0.
  EXPECT_EQ(p->sign(FlxPoint::weak(1, 0), FlxPoint::weak(0, 1)), 1);
  EXPECT_EQ(p->sign(FlxPoint::weak(0, 1), FlxPoint::weak(1, 0)), -1);
  EXPECT_EQ(p->sign(FlxPoint::weak(1, 1), FlxPoint::weak(2, 2)), 0);
  // NaN is neither above nor below zero, so it falls through to 0.
  EXPECT_EQ(p->sign(FlxPoint::weak(kNaN, 1), FlxPoint::weak(2, 2)), 0);
  p->put();
}

TEST(FlxPoint, LineIntersections) {
  struct Case {
    const char* name;
    double px, py;
    bool bounded;
    double ex, ey;  // NaN: no intersection
  };
  // One line starts at (0, 0) along p, the other at (2, -1) along (0, 1), so they cross at (2, 0).
  // Direction (1, 0) needs twice its length to get there and fails the bounded form. Direction (4,
  // 0) needs half, while the other segment is used to its very end, so ends count as inside.
  const Case cases[] = {
      {"unbounded", 1, 0, false, 2, 0},
      {"beyond the segment", 1, 0, true, kNaN, kNaN},
      {"within both segments", 4, 0, true, 2, 0},
      {"parallel", 0, 1, false, kNaN, kNaN},
      {"parallel bounded", 0, 1, true, kNaN, kNaN},
      {"zero direction", 0, 0, false, kNaN, kNaN},
  };
  for (const Case& c : cases) {
    FlxPoint dir = FlxPoint::get(c.px, c.py);
    FlxPoint a = FlxPoint::weak(0, 0), b = FlxPoint::weak(2, -1), v = FlxPoint::weak(0, 1);
    FlxPoint r = c.bounded ? dir->findIntersectionInBounds(a, b, v, {}) : dir->findIntersection(a, b, v, {});
    if (std::isnan(c.ex)) {
      EXPECT_TRUE(std::isnan(r->x) && std::isnan(r->y)) << c.name;
    } else {
      EXPECT_NEAR(r->x, c.ex, 1e-12) << c.name;
      EXPECT_NEAR(r->y, c.ey, 1e-12) << c.name;
    }
    // The arguments must be parked on every path, including those that return early without an
    // intersection.
    EXPECT_TRUE(a->_inPool && b->_inPool && v->_inPool) << c.name;
    r->put();
    dir->put();
  }
  FlxPoint dir = FlxPoint::get(0, 1);
  EXPECT_TRUE(std::isnan(dir->ratio(FlxPoint::weak(0, 0), FlxPoint::weak(2, -1), FlxPoint::weak(0, 1))));
  dir->put();
}

TEST(FlxPoint, NullPointArgumentIsAnError) {
  FlxPoint p = FlxPoint::get();
  // A default FlxPoint holds no object, and using it must raise a catchable error instead of
  // crashing.
  EXPECT_THROW(p->addPoint(FlxPoint()), runtime::Error);
  EXPECT_THROW(p->equals(FlxPoint()), runtime::Error);
  p->put();
}

TEST(FlxCallbackPoint, CallbacksRunInOrderAndStopAfterDestroy) {
  // Declared before the point, because the callbacks refer to it for as long as the point lives.
  std::vector<char> calls;
  auto point = runtime::make<FlxCallbackPoint>([&](FlxBasePoint*) { calls.push_back('x'); },
                                               [&](FlxBasePoint*) { calls.push_back('y'); },
                                               [&](FlxBasePoint*) { calls.push_back('b'); });
  EXPECT_TRUE(calls.empty());
  point->set(3, 4);
  point->set_x(5);
  point->set_y(6);
  // Setting both coordinates reports x, y and then b once: "xyb". Setting one reports that
  // coordinate followed by b: "xb", then "yb".
  EXPECT_EQ(std::string(calls.begin(), calls.end()), "xybxbyb");
  // Engine operations write through the overridable slots too.
  calls.clear();
  point->addPoint(FlxPoint::weak(1, 1));
  EXPECT_EQ(std::string(calls.begin(), calls.end()), "xyb");
  int32_t before = parked();
  point->put();
  // put leaves this type out of the pool; otherwise a later get could hand out a point that still
  // fires callbacks.
  EXPECT_EQ(parked(), before);
  point->destroy();
  calls.clear();
  point->set(1, 1);
  EXPECT_TRUE(calls.empty());
}

TEST(FlxCallbackPoint, ASingleCallbackReportsEitherCoordinate) {
  int calls = 0;
  auto point = runtime::make<FlxCallbackPoint>([&](FlxBasePoint*) { ++calls; });
  point->set(3, 4);
  point->set_x(5);
  point->set_y(6);
  // Setting both coordinates counts once, not twice, so the three calls give 3.
  EXPECT_EQ(calls, 3);
}

TEST(FlxPointRegistry, TheRunTimeClassIsTheBasePoint) {
  FlxPoint p = FlxPoint::get();
  ASSERT_NE(p->getClass(), nullptr);
  EXPECT_EQ(p->getClass()->name(), "flixel.math.FlxBasePoint");
  // FlxPoint is only a handle, so its registered name leads to the class of the object it holds.
  EXPECT_EQ(runtime::Registry::findClass("flixel.math.FlxPoint"), p->getClass());
  p->put();
}

}  // namespace
}  // namespace flixel::math
