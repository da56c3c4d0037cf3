/*
 * Gives arrays and keyed objects one way to be looped over, and registers the helpers for scripts.
 */
#include "flixel/graphics/frames/HashOrArray.h"

#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::graphics::frames {

// Wraps the array inside the value without copying, so changes to the result show in the parsed
// data.
runtime::Ref<runtime::Array> HashOrArray::toArray(const runtime::Dynamic& value) {
  return runtime::Ref<runtime::Array>(value.asArray());
}

// Returns a separate list; a value that is neither array nor object gives an empty one.
std::vector<runtime::Dynamic> HashOrArray::iterator(const runtime::Dynamic& value) {
  if (runtime::Array* list = value.asArray()) return list->items;
  std::vector<runtime::Dynamic> values;
  if (runtime::Anon* hash = value.asAnon())
    for (const auto& field : hash->fields()) values.push_back(field.second);
  return values;
}

RUNTIME_REGISTER() {
  using H = HashOrArray;
  runtime::StaticsBuilder("flixel.graphics.frames.HashOrArray")
      .staticMethod("isArray", &H::isArray)
      .staticMethod("isHash", &H::isHash)
      .staticMethod("toArray", &H::toArray)
      .staticMethod("toHash", &H::toHash)
      .staticMethod("iterator", &H::iterator);
}

}  // namespace flixel::graphics::frames
