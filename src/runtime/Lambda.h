#pragma once
// Functions over anything iterable (arrays, maps, iterators and objects with
// an `iterator()`), reached by scripts as "Lambda" and as static extensions.
// A map gives its values.

#include <functional>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"

namespace runtime {

class Lambda {
 public:
  // Calls `visit` with each item until it returns false. Throws for a value
  // that is not iterable.
  static void each(const Dynamic& iterable, const std::function<bool(const Dynamic&)>& visit);

  static Ref<Array> array(const Dynamic& it);
  // With `pred`, the number of items it holds for.
  static int32_t count(const Dynamic& it, const Dynamic& pred = Dynamic());
  static bool empty(const Dynamic& it);
  static bool has(const Dynamic& it, const Dynamic& item);
  static bool exists(const Dynamic& it, const Dynamic& f);
  static bool foreach (const Dynamic& it, const Dynamic& f);
  static void iter(const Dynamic& it, const Dynamic& f);
  static Ref<Array> map(const Dynamic& it, const Dynamic& f);
  static Ref<Array> filter(const Dynamic& it, const Dynamic& f);
  static Dynamic fold(const Dynamic& it, const Dynamic& f, const Dynamic& first);
  static Dynamic find(const Dynamic& it, const Dynamic& f);
  static int32_t indexOf(const Dynamic& it, const Dynamic& item);
};

}  // namespace runtime
