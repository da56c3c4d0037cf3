#pragma once
// The walking direction of a path: `FORWARD` (true) from the first node to
// the last, `BACKWARD` (false) the other way.

#include <cstdint>

#include "runtime/Object.h"

namespace flixel::path {

class FlxPathDirection : public runtime::Object {
  RUNTIME_OBJECT(FlxPathDirection)
 public:
  static constexpr bool FORWARD = true;
  static constexpr bool BACKWARD = false;

  // The step between node indices: 1 or -1.
  static int32_t toInt(bool direction) { return direction ? 1 : -1; }
};

}  // namespace flixel::path
