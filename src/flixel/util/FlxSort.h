#pragma once
// Ordering constants and comparisons for sorts: a comparison takes an order
// and two items and returns the order, its negation or 0. With a stable sort
// ties keep their previous order.

#include <cstdint>

namespace flixel {
class FlxObject;
}

namespace flixel::util {

class FlxSort {
 public:
  FlxSort() = delete;

  static constexpr int32_t ASCENDING = -1;
  static constexpr int32_t DESCENDING = 1;

  // `order` when value1 < value2, its negation when value1 > value2, 0 for
  // equal values and for any comparison with NaN.
  static int32_t byValues(int32_t order, double value1, double value2);
  // Compares the objects' `y` as byValues does.
  static int32_t byY(int32_t order, const FlxObject* object1, const FlxObject* object2);
};

}  // namespace flixel::util
