/*
 * Lets script-visible arrays use the vector templates of the header: the in-place operations check
 * for null, then pass on the array's own items, so holders of that array see the change. The
 * registration at the end offers the same functions to scripts by name.
 */
#include "flixel/util/FlxArrayUtil.h"

#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::util {

using runtime::Array;
using runtime::Dynamic;

// With five elements, a newLength of 3 keeps the first three, while 0, -1 or 7 changes nothing.
runtime::Array* FlxArrayUtil::setLength(Array* array, int32_t newLength) {
  if (array) setLength(array->items, newLength);
  return array;
}

// Removing b from [a, b, c, d] gives [a, d, c]. An element that is not found has index -1, which
// the range check in swapAndPop turns away.
runtime::Array* FlxArrayUtil::fastSplice(Array* array, const Dynamic& element) {
  if (array) fastSplice(array->items, element);
  return array;
}

runtime::Array* FlxArrayUtil::swapAndPop(Array* array, int32_t index) {
  if (array) swapAndPop(array->items, index);
  return array;
}

runtime::Array* FlxArrayUtil::swapByIndex(Array* array, int32_t index1, int32_t index2) {
  if (array) swapByIndex(array->items, index1, index2);
  return array;
}

runtime::Array* FlxArrayUtil::safeSwapByIndex(Array* array, int32_t index1, int32_t index2) {
  if (array) safeSwapByIndex(array->items, index1, index2);
  return array;
}

// Looks up the first occurrence of each item and swaps by index; if either is missing, its index
// of -1 stops the swap.
runtime::Array* FlxArrayUtil::swap(Array* array, const Dynamic& item1, const Dynamic& item2) {
  if (array) swap(array->items, item1, item2);
  return array;
}

runtime::Array* FlxArrayUtil::safeSwap(Array* array, const Dynamic& item1, const Dynamic& item2) {
  if (array) safeSwap(array->items, item1, item2);
  return array;
}

// Each element is popped before its nested array is cleared, so a recursive clear also ends for an
// array that contains itself.
runtime::Array* FlxArrayUtil::clearArray(Array* array, bool recursive) {
  if (array) clearArray(&array->items, recursive);
  return array;
}

// Two null arrays are equal, but a null and an empty one are not. Elements are compared in order.
bool FlxArrayUtil::equals(const Array* array1, const Array* array2) {
  return equals(array1 ? &array1->items : nullptr, array2 ? &array2->items : nullptr);
}

runtime::Dynamic FlxArrayUtil::last(const Array* array) { return last(array ? &array->items : nullptr); }

runtime::Ref<runtime::Array> FlxArrayUtil::safePush(Array* array, Dynamic element) {
  // The array passed in is itself extended and returned. Only for null is a new one made, so a
  // caller that may pass null has to keep the result.
  runtime::Ref<Array> target = array ? runtime::Ref<Array>(array) : runtime::makeArray();
  target->push(std::move(element));
  return target;
}

bool FlxArrayUtil::contains(const Array* array, const Dynamic& element) {
  return array && array->contains(element);
}

bool FlxArrayUtil::safeContains(const Array* array, const Dynamic& element) {
  return contains(array, element);
}

// Flattens one level only: [[1, 2], null, [3, [4]]] gives [1, 2, 3, [4]]. The result is a new
// array and the rows stay as they were.
runtime::Ref<runtime::Array> FlxArrayUtil::flatten2DArray(const Array* array) {
  auto out = runtime::makeArray();
  if (!array) return out;
  for (const Dynamic& row : array->items)
    if (const Array* items = row.asArray())
      out->items.insert(out->items.end(), items->items.begin(), items->items.end());
  return out;
}

// Each lambda spells out its parameter types, which picks the runtime::Array overload from among
// the templates that share its name.
RUNTIME_REGISTER() {
  using U = FlxArrayUtil;
  runtime::StaticsBuilder("flixel.util.FlxArrayUtil")
      .staticMethod(
          "setLength", +[](Array* a, int32_t n) { return U::setLength(a, n); })
      .staticMethod(
          "fastSplice", +[](Array* a, Dynamic e) { return U::fastSplice(a, e); })
      .staticMethod(
          "swapAndPop", +[](Array* a, int32_t i) { return U::swapAndPop(a, i); })
      .staticMethod(
          "swapByIndex", +[](Array* a, int32_t i, int32_t j) { return U::swapByIndex(a, i, j); })
      .staticMethod(
          "safeSwapByIndex", +[](Array* a, int32_t i, int32_t j) { return U::safeSwapByIndex(a, i, j); })
      .staticMethod(
          "swap", +[](Array* a, Dynamic x, Dynamic y) { return U::swap(a, x, y); })
      .staticMethod(
          "safeSwap", +[](Array* a, Dynamic x, Dynamic y) { return U::safeSwap(a, x, y); })
      .staticMethod("clearArray", +[](Array* a, bool recursive) { return U::clearArray(a, recursive); },
                    {Dynamic(false)})
      .staticMethod(
          "equals", +[](Array* a, Array* b) { return U::equals(a, b); })
      .staticMethod(
          "last", +[](Array* a) { return U::last(a); })
      .staticMethod(
          "safePush", +[](Array* a, Dynamic e) { return U::safePush(a, std::move(e)); })
      .staticMethod(
          "contains", +[](Array* a, Dynamic e) { return U::contains(a, e); })
      .staticMethod(
          "safeContains", +[](Array* a, Dynamic e) { return U::safeContains(a, e); })
      .staticMethod(
          "flatten2DArray", +[](Array* a) { return U::flatten2DArray(a); });
}

}  // namespace flixel::util
