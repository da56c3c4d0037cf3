#pragma once
// How a drawn pixel combines with the pixel below it. The values are the
// ones scripts read and write through a sprite's `blend` (ADD 0 ... NORMAL
// 10 ... SUBTRACT 14). Modes with no one-pass form (alpha, erase, hard
// light, invert, layer, shader) draw as normal.

#include <cstdint>

namespace platform::display {

enum class BlendMode : uint8_t {
  ADD,
  ALPHA,
  DARKEN,
  DIFFERENCE,
  ERASE,
  HARDLIGHT,
  INVERT,
  LAYER,
  LIGHTEN,
  MULTIPLY,
  NORMAL,
  OVERLAY,
  SCREEN,
  SHADER,
  SUBTRACT,
};

}  // namespace platform::display
