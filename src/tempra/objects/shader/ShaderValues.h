#pragma once
// What the game's shader classes and their wrappers share: the building
// steps of a shader class and writes into a parameter's value list.

#include <bit>
#include <cstdint>
#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"
#include "runtime/Dynamic.h"

namespace tempra::objects::shader {

using Param = runtime::Ref<platform::display::ShaderParameter>;

// The batch shader's fragment header followed by a class's own part.
std::string withHeader(const char* own);

// Sources the caller left unset become `fragment` and `vertex` (the batch
// shader's vertex stage when null); then the sources are scanned and every
// declaration lands in the member of its name.
void buildShader(flixel::graphics::tile::FlxGraphicsShader& shader, const std::string& fragment,
                 const std::string* vertex = nullptr);

// The list replaced by [value]. Nothing without a parameter.
void writeSingle(platform::display::ShaderParameter* p, runtime::Dynamic value);
// One element written; the list is made, or grown, to reach it.
void writeElement(platform::display::ShaderParameter* p, int index, runtime::Dynamic value);
// The same type and the same bits: writing such a value over the element
// changes nothing, so per-frame setters may skip it.
inline bool sameNumber(const runtime::Dynamic& a, const runtime::Dynamic& b) {
  if (a.type() != b.type()) return false;
  if (a.isInt()) return a.asInt() == b.asInt();
  return a.isFloat() && std::bit_cast<uint64_t>(a.asFloat()) == std::bit_cast<uint64_t>(b.asFloat());
}
// Whether the element already holds `value` as `Dynamic(value)` carries it.
inline bool holdsNumber(const platform::display::ShaderParameter* p, int index, double value) {
  const runtime::Array* list = p ? p->value.get() : nullptr;
  return list && index >= 0 && size_t(index) < list->items.size() &&
         sameNumber(list->items[size_t(index)], runtime::Dynamic(value));
}
// The same for a number, as `Dynamic(value)` carries it; an element that
// already holds it costs no call and no value made (per-frame setters).
inline void writeNumber(platform::display::ShaderParameter* p, int index, double value) {
  if (!holdsNumber(p, index, value)) writeElement(p, index, runtime::Dynamic(value));
}
// The element as a number; 0 where the list is missing or short.
double readElement(const platform::display::ShaderParameter* p, int index);

}  // namespace tempra::objects::shader
