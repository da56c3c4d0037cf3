#pragma once
// The members scripts reach on a String value by name, measured and indexed
// in UTF-16 units: `length`, and methods that come back bound to the text.

#include "runtime/Dynamic.h"
#include "runtime/Symbol.h"

namespace runtime {

class StringMethods {
 public:
  // `length` as an Int, a method bound to `text`, or null for any other name.
  static Dynamic member(const Dynamic& text, Symbol name);
  static bool has(Symbol name);
};

}  // namespace runtime
