#pragma once
// The play direction of an Aseprite animation tag, a string; a missing
// value counts as not forward.

#include <optional>
#include <string>

#include "runtime/Object.h"

namespace flixel::graphics::frames {

class AseAtlasTagDirection : public runtime::Object {
  RUNTIME_OBJECT(AseAtlasTagDirection)
 public:
  using Value = std::optional<std::string>;
  static const std::string FORWARD;
  static const std::string REVERSE;
  static const std::string PINGPONG;
  static const std::string PINGPONG_REVERSE;

  static bool isForward(const Value& value) { return value == FORWARD || value == PINGPONG; }
  static bool isReverse(const Value& value) { return !isForward(value); }
  static bool isPingPong(const Value& value) { return value == PINGPONG || value == PINGPONG_REVERSE; }
};

}  // namespace flixel::graphics::frames
