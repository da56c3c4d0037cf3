/*
 * Pins the comparator contract that sorting relies on: a smaller first value gives the order
 * number itself, a larger one its negation, and anything else 0. The same inputs go through the
 * direct call and the call by name, so both routes must agree. Further cases feed the comparator
 * to an array sort and apply it to the y positions of objects.
 */
#include "flixel/util/FlxSort.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "StaticCall.h"
#include "flixel/FlxObject.h"
#include "runtime/Array.h"

namespace flixel::util {
namespace {

using runtime::Dynamic;

TEST(FlxSort, ByValuesReturnsTheOrderOrItsNegation) {
  struct Case {
    int32_t order;
    double a, b;
    int32_t expected;
  };
  const double nan = std::nan("");
  // The order is returned as it is, not reduced to a sign: 5 gives 5 or -5. NaN is neither smaller
  // nor larger, so it gives 0, as do -0.0 and 0.0. INT_MIN has no positive counterpart in 32 bits,
  // so its negation is expected to be INT_MIN again.
  for (const Case& c : {Case{FlxSort::ASCENDING, 1, 2, -1}, Case{FlxSort::ASCENDING, 2, 1, 1},
                        Case{FlxSort::ASCENDING, 2, 2, 0}, Case{FlxSort::DESCENDING, 1, 2, 1},
                        Case{FlxSort::DESCENDING, 2, 1, -1}, Case{5, 1, 2, 5}, Case{5, 2, 1, -5},
                        Case{FlxSort::ASCENDING, nan, 1, 0}, Case{FlxSort::ASCENDING, 1, nan, 0},
                        Case{INT_MIN, 2, 1, INT_MIN}, Case{FlxSort::ASCENDING, -0.0, 0.0, 0}}) {
    SCOPED_TRACE(std::to_string(c.order) + ": " + std::to_string(c.a) + " vs " + std::to_string(c.b));
    EXPECT_EQ(FlxSort::byValues(c.order, c.a, c.b), c.expected);
    Dynamic viaScript =
        test::callStatic("flixel.util.FlxSort", "byValues", {Dynamic(c.order), Dynamic(c.a), Dynamic(c.b)});
    EXPECT_EQ(viaScript.asInt(), c.expected);
  }
}

TEST(FlxSort, ScriptsReadTheOrderConstants) {
  EXPECT_EQ(test::readStatic("flixel.util.FlxSort", "ASCENDING"), Dynamic(-1));
  EXPECT_EQ(test::readStatic("flixel.util.FlxSort", "DESCENDING"), Dynamic(1));
}

// Items 10..29 sorted by their tens: ties must keep their previous order.
TEST(FlxSort, AStableSortKeepsTiesInTheirPreviousOrder) {
  struct Case {
    int32_t order;
    const char* expected;
  };
  for (const Case& c :
       {Case{FlxSort::ASCENDING, "[12,10,11,21,20]"}, Case{FlxSort::DESCENDING, "[21,20,12,10,11]"}}) {
    // The tens are 2, 1, 2, 1, 1. Ascending puts 12, 10, 11 before 21, 20; descending swaps the
    // groups but not the order inside them.
    auto array = runtime::makeArray({Dynamic(21), Dynamic(12), Dynamic(20), Dynamic(10), Dynamic(11)});
    array->sort([&](const Dynamic& a, const Dynamic& b) {
      return FlxSort::byValues(c.order, a.asInt() / 10, b.asInt() / 10);
    });
    EXPECT_EQ(array->toString(), c.expected) << c.order;
  }
}

TEST(FlxSort, ByYComparesPositionsLikeValues) {
  auto high = runtime::make<FlxObject>(0, 5);
  auto low = runtime::make<FlxObject>(0, 9);
  // Differs from high in x alone, so the 0 expected below shows that x plays no part.
  auto level = runtime::make<FlxObject>(3, 5);
  EXPECT_EQ(FlxSort::byY(FlxSort::ASCENDING, high.get(), low.get()), -1);
  EXPECT_EQ(FlxSort::byY(FlxSort::ASCENDING, low.get(), high.get()), 1);
  EXPECT_EQ(FlxSort::byY(FlxSort::DESCENDING, high.get(), low.get()), 1);
  EXPECT_EQ(FlxSort::byY(FlxSort::ASCENDING, high.get(), level.get()), 0);
}

}  // namespace
}  // namespace flixel::util
