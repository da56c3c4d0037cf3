#pragma once
// A clip rectangle in canvas coordinates and the transform that places it on
// the target, so a clip turns with its camera. Without rotation or skew it is
// a scissor; otherwise the device masks through the stencil buffer.

#include "platform/geom/Matrix.h"

namespace platform::gl {

struct Clip {
  bool enabled = false;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  geom::Matrix transform;

  bool operator==(const Clip&) const = default;
};

}  // namespace platform::gl
