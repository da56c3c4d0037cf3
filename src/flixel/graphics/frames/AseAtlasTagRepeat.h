#pragma once
// The repeat count of an Aseprite animation tag, a string; a tag without
// one loops.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Object.h"

namespace flixel::graphics::frames {

class AseAtlasTagRepeat : public runtime::Object {
  RUNTIME_OBJECT(AseAtlasTagRepeat)
 public:
  using Value = std::optional<std::string>;
  static std::optional<int32_t> toInt(const Value& value);
  static bool get_loops(const Value& value);
};

}  // namespace flixel::graphics::frames
