#pragma once
// In-place helpers for arrays: removing, swapping, truncating, comparing,
// flattening and clearing without making new arrays. Each works on the
// engine's own vectors and on the script-visible runtime::Array, and each
// that returns an array returns the one it was given.
//
// Out-of-range indices and items that are not found leave an array
// unchanged rather than touching memory outside it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Array.h"

namespace flixel::util {

class FlxArrayUtil {
 public:
  FlxArrayUtil() = delete;

  // Truncates only when 0 < newLength < length.
  template <class E>
  static std::vector<E>& setLength(std::vector<E>& array, int32_t newLength) {
    if (newLength > 0 && static_cast<size_t>(newLength) < array.size())
      array.erase(array.begin() + newLength, array.end());
    return array;
  }

  // Removes the first occurrence by moving the last element into its place;
  // the order of the rest is not kept.
  template <class E>
  static std::vector<E>& fastSplice(std::vector<E>& array, const E& element) {
    return swapAndPop(array, indexOf(array, element));
  }

  template <class E>
  static std::vector<E>& swapAndPop(std::vector<E>& array, int32_t index) {
    if (!inRange(array, index)) return array;
    auto i = static_cast<size_t>(index);
    if (i + 1 != array.size()) array[i] = std::move(array.back());
    array.pop_back();
    return array;
  }

  template <class E>
  static std::vector<E>& swapByIndex(std::vector<E>& array, int32_t index1, int32_t index2) {
    return safeSwapByIndex(array, index1, index2);
  }

  template <class E>
  static std::vector<E>& safeSwapByIndex(std::vector<E>& array, int32_t index1, int32_t index2) {
    if (inRange(array, index1) && inRange(array, index2))
      std::swap(array[static_cast<size_t>(index1)], array[static_cast<size_t>(index2)]);
    return array;
  }

  template <class E>
  static std::vector<E>& swap(std::vector<E>& array, const E& item1, const E& item2) {
    return safeSwap(array, item1, item2);
  }

  template <class E>
  static std::vector<E>& safeSwap(std::vector<E>& array, const E& item1, const E& item2) {
    return safeSwapByIndex(array, indexOf(array, item1), indexOf(array, item2));
  }

  // Pops every element; with `recursive`, popped script arrays are cleared
  // the same way before the next pop.
  template <class E>
  static std::vector<E>* clearArray(std::vector<E>* array, bool recursive = false) {
    if (!array) return nullptr;
    while (!array->empty()) {
      E item = std::move(array->back());
      array->pop_back();
      if (recursive) clearNested(item);
    }
    return array;
  }
  template <class E>
  static std::vector<E>& clearArray(std::vector<E>& array, bool recursive = false) {
    return *clearArray(&array, recursive);
  }

  template <class E>
  static bool equals(const std::vector<E>* array1, const std::vector<E>* array2) {
    if (!array1 || !array2) return array1 == array2;
    if (array1->size() != array2->size()) return false;
    for (size_t i = 0; i < array1->size(); ++i)
      if (!((*array1)[i] == (*array2)[i])) return false;
    return true;
  }
  template <class E>
  static bool equals(const std::vector<E>& array1, const std::vector<E>& array2) {
    return equals(&array1, &array2);
  }

  // The element type's default for a null or empty array.
  template <class E>
  static E last(const std::vector<E>* array) {
    if (!array || array->empty()) return E{};
    return array->back();
  }
  template <class E>
  static E last(const std::vector<E>& array) {
    return last(&array);
  }

  template <class E>
  static bool contains(const std::vector<E>& array, const E& element) {
    return indexOf(array, element) != -1;
  }
  template <class E>
  static bool safeContains(const std::vector<E>* array, const E& element) {
    return array && contains(*array, element);
  }

  template <class E>
  static std::vector<E> flatten2DArray(const std::vector<std::vector<E>>& array) {
    std::vector<E> out;
    for (const auto& row : array) out.insert(out.end(), row.begin(), row.end());
    return out;
  }

  // The same operations on script-visible arrays. A null array changes
  // nothing and gives null back.
  static runtime::Array* setLength(runtime::Array* array, int32_t newLength);
  static runtime::Array* fastSplice(runtime::Array* array, const runtime::Dynamic& element);
  static runtime::Array* swapAndPop(runtime::Array* array, int32_t index);
  static runtime::Array* swapByIndex(runtime::Array* array, int32_t index1, int32_t index2);
  static runtime::Array* safeSwapByIndex(runtime::Array* array, int32_t index1, int32_t index2);
  static runtime::Array* swap(runtime::Array* array, const runtime::Dynamic& item1,
                              const runtime::Dynamic& item2);
  static runtime::Array* safeSwap(runtime::Array* array, const runtime::Dynamic& item1,
                                  const runtime::Dynamic& item2);
  static runtime::Array* clearArray(runtime::Array* array, bool recursive = false);
  static bool equals(const runtime::Array* array1, const runtime::Array* array2);
  static runtime::Dynamic last(const runtime::Array* array);
  // A null array is replaced by a new one, which is returned.
  static runtime::Ref<runtime::Array> safePush(runtime::Array* array, runtime::Dynamic element);
  static bool contains(const runtime::Array* array, const runtime::Dynamic& element);
  static bool safeContains(const runtime::Array* array, const runtime::Dynamic& element);
  // Rows that are not arrays (null among them) are skipped.
  static runtime::Ref<runtime::Array> flatten2DArray(const runtime::Array* array);

 private:
  template <class E>
  static int32_t indexOf(const std::vector<E>& array, const E& element) {
    auto it = std::find(array.begin(), array.end(), element);
    return it == array.end() ? -1 : static_cast<int32_t>(it - array.begin());
  }

  template <class E>
  static bool inRange(const std::vector<E>& array, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < array.size();
  }

  // Only shared (script) arrays can be reached from elsewhere, so only they
  // need clearing; an owned nested vector goes away with its element.
  template <class E>
  static void clearNested(E& item) {
    if constexpr (std::is_same_v<E, runtime::Dynamic>) {
      clearArray(item.asArray(), true);
    } else if constexpr (std::is_same_v<E, runtime::Ref<runtime::Array>>) {
      clearArray(item.get(), true);
    }
  }
};

}  // namespace flixel::util
