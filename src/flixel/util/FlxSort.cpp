/*
 * Compares two numbers, or two objects by their y, in a direction given as a signed order value,
 * and registers both comparisons and the two order constants under a runtime class name.
 */
#include "flixel/util/FlxSort.h"

#include "flixel/FlxObject.h"
#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"
#include "runtime/Numbers.h"

namespace flixel::util {

int32_t FlxSort::byValues(int32_t order, double value1, double value2) {
  // With order -1 the pair 2, 5 gives -1, and 5, 2 gives 1.
  if (value1 < value2) return order;
  if (value1 > value2) return runtime::num::neg(order);
  return 0;
}

int32_t FlxSort::byY(int32_t order, const FlxObject* object1, const FlxObject* object2) {
  return byValues(order, object1->y, object2->y);
}

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.util.FlxSort")
      .staticField("ASCENDING", &FlxSort::ASCENDING)
      .staticField("DESCENDING", &FlxSort::DESCENDING)
      .staticMethod("byValues", &FlxSort::byValues)
      .staticMethod("byY", &FlxSort::byY);
}

}  // namespace flixel::util
