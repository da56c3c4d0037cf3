#pragma once
// A parsed JSON value that is either an array or an object keyed by name,
// as the "frames" member of packer JSON is. Scripts use these helpers on
// the value itself.

#include <vector>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace flixel::graphics::frames {

class HashOrArray : public runtime::Object {
  RUNTIME_OBJECT(HashOrArray)
 public:
  static bool isArray(const runtime::Dynamic& value) { return value.asArray() != nullptr; }
  static bool isHash(const runtime::Dynamic& value) { return !isArray(value); }
  static runtime::Ref<runtime::Array> toArray(const runtime::Dynamic& value);
  static runtime::Dynamic toHash(const runtime::Dynamic& value) { return value; }
  // The array's elements in order, or the object's values in key order.
  static std::vector<runtime::Dynamic> iterator(const runtime::Dynamic& value);
};

}  // namespace flixel::graphics::frames
