/*
 * Checks how the bounds and range types fill in arguments a caller leaves out, how they compare,
 * how they print and how they let go of pooled points. The tests build an object, read its fields
 * back and often call set, because construction and set do not always fall back to the same value.
 * The numbers passed in are mostly distinct, so a result shows which argument it was copied from.
 * Points taken straight from the pool are put back at the end of their test.
 */
#include "flixel/util/helpers/FlxRangeBounds.h"

#include <gtest/gtest.h>

#include "flixel/util/helpers/FlxPointRangeBounds.h"
#include "flixel/util/helpers/FlxRange.h"

namespace {

using flixel::math::FlxPoint;
using flixel::util::helpers::FlxBounds;
using flixel::util::helpers::FlxPointRangeBounds;
using flixel::util::helpers::FlxRange;
using flixel::util::helpers::FlxRangeBounds;
using runtime::Dynamic;
using Opt = std::optional<double>;

TEST(FlxBounds, DefaultsAndSet) {
  auto b = runtime::make<FlxBounds<double>>(3.0);
  EXPECT_EQ(b->min, 3);
  EXPECT_EQ(b->max, 3);
  // An omitted max follows the new min rather than keeping the old max, so both ends move from 3
  // to 4.
  b->set(4);
  EXPECT_EQ(b->max, 4);
  b->set(4, 9.0);
  EXPECT_EQ(b->max, 9);
  EXPECT_TRUE(b->active);
  auto r = runtime::make<FlxRange<double>>(0.0);
  EXPECT_EQ(r->start, 0);
  EXPECT_EQ(r->end, 0);
  EXPECT_EQ(runtime::make<FlxBounds<double>>(1.0, 2.5)->toString(), "(min: 1 | max: 2.5)");
}

TEST(FlxBounds, ValueEquality) {
  EXPECT_TRUE(runtime::make<FlxBounds<double>>(1.0, 2.0)->equals(*runtime::make<FlxBounds<double>>(1.0, 2.0)));
  auto p1 = FlxPoint::get(1, 1), p2 = FlxPoint::get(1, 1);
  auto a = runtime::make<FlxBounds<FlxPoint>>(p1), b = runtime::make<FlxBounds<FlxPoint>>(p2);
  // Points are compared by identity here: p1 and p2 both hold (1, 1), yet the bounds differ, while
  // two bounds sharing p1 are equal.
  EXPECT_FALSE(a->equals(*b));
  EXPECT_TRUE(a->equals(*runtime::make<FlxBounds<FlxPoint>>(p1)));
  auto d = runtime::make<FlxBounds<Dynamic>>(Dynamic("x"), Dynamic());
  // A null Dynamic counts as an omitted max, so max takes the value of min.
  EXPECT_TRUE(d->max == Dynamic("x"));
  p1->put();
  p2->put();
}

// The constructor and set disagree on a missing end max. With (1, 2, 5) the constructor copies
// start max and gives 2, while set copies end min and gives 5.
TEST(FlxRangeBounds, ConstructorAndSetDefaults) {
  struct Case {
    const char* what;
    bool viaSet;
    Opt startMax, endMin, endMax;
    double expect[4];
  } cases[] = {
      {"ctor (1,2)", false, 2.0, {}, {}, {1, 2, 1, 2}},
      {"ctor (1,2,5): end max from start max", false, 2.0, 5.0, {}, {1, 2, 5, 2}},
      {"set (1,2,5): end max from end min", true, 2.0, 5.0, {}, {1, 2, 5, 5}},
      {"ctor (1,2,3,4)", false, 2.0, 3.0, 4.0, {1, 2, 3, 4}},
      {"set (1)", true, {}, {}, {}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    runtime::Ref<FlxRangeBounds<double>> r;
    if (c.viaSet) {
      // None of these starting values appears among the expected ones, so a field that set failed
      // to write would show up.
      r = runtime::make<FlxRangeBounds<double>>(9.0, 8.0, 7.0, 6.0);
      r->set(1, c.startMax, c.endMin, c.endMax);
    } else {
      r = runtime::make<FlxRangeBounds<double>>(1.0, c.startMax, c.endMin, c.endMax);
    }
    EXPECT_EQ(r->start->min, c.expect[0]) << c.what;
    EXPECT_EQ(r->start->max, c.expect[1]) << c.what;
    EXPECT_EQ(r->end->min, c.expect[2]) << c.what;
    EXPECT_EQ(r->end->max, c.expect[3]) << c.what;
  }
  EXPECT_EQ(runtime::make<FlxRangeBounds<double>>(1.0, 2.0, 3.0, 4.0)->toString(),
            "(start.min: 1 | start.max: 2 | end.min: 3 | end.max: 4)");
  EXPECT_EQ(runtime::make<FlxRangeBounds<double>>(5.0)->toString(),
            "(start.min: 5 | start.max: 5 | end.min: 5 | end.max: 5)");
}

TEST(FlxPointRangeBounds, DefaultsEqualityAndDestroy) {
  auto p = runtime::make<FlxPointRangeBounds>(1.0, 2.0);
  for (auto* pt : {p->start->min.ptr(), p->start->max.ptr(), p->end->min.ptr(), p->end->max.ptr()}) {
    EXPECT_EQ(pt->x, 1);
    EXPECT_EQ(pt->y, 2);
  }
  // The arguments run start min x, y, start max x, y, end min x. The missing end min y comes from
  // start min y (2), end max x from end min x (5) and end max y from start max y (4).
  p->set(1, 2.0, 3.0, 4.0, 5.0);
  EXPECT_EQ(p->end->min->x, 5);
  EXPECT_EQ(p->end->min->y, 2);
  EXPECT_EQ(p->end->max->x, 5);
  EXPECT_EQ(p->end->max->y, 4);
  EXPECT_EQ(runtime::make<FlxPointRangeBounds>(2.0)->toString(),
            "(start.min.x: 2 | start.min.y: 2 | start.max.x: 2 | start.max.y: 2 | end.min.x: 2 | end.min.y: 2 | "
            "end.max.x: 2 | end.max.y: 2)");
  auto a = runtime::make<FlxPointRangeBounds>(1.0);
  // Equality allows a small tolerance: a difference of 5e-8 passes and 1e-6 does not.
  EXPECT_TRUE(a->equals(*runtime::make<FlxPointRangeBounds>(1.0 + 5e-8)));
  EXPECT_FALSE(a->equals(*runtime::make<FlxPointRangeBounds>(1.0 + 1e-6)));
  flixel::math::FlxBasePoint* point = a->start->min.ptr();
  // This extra reference keeps the point alive after destroy clears the bounds' own, so its pool
  // flag can still be read.
  runtime::Ref<flixel::math::FlxBasePoint> keep(point);
  a->destroy();
  EXPECT_EQ(a->start->min.ptr(), nullptr);
  EXPECT_EQ(a->end->max.ptr(), nullptr);
  EXPECT_TRUE(point->_inPool);
}

}  // namespace
