#pragma once
// How a drawn pixel combines with the pixel below it.

#include <cstdint>

namespace platform::display {

enum class BlendMode : uint8_t {
  NORMAL,
  ADD,
  MULTIPLY,
  SCREEN,
  OVERLAY,
  LIGHTEN,
  DARKEN,
  DIFFERENCE,
  SUBTRACT,
};

}  // namespace platform::display
