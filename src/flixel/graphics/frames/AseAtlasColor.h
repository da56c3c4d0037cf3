#pragma once
// A colour as Aseprite writes it: one marker character ("#") followed by
// hexadecimal digits.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Object.h"

namespace flixel::graphics::frames {

class AseAtlasColor : public runtime::Object {
  RUNTIME_OBJECT(AseAtlasColor)
 public:
  using Value = std::optional<std::string>;
  // Nothing for a missing value or one without hexadecimal digits.
  static std::optional<int32_t> toFlxColor(const Value& value);
  // Registered as `toString`; named apart from the object text form.
  static Value text(const Value& value) { return value; }
};

}  // namespace flixel::graphics::frames
