#pragma once
// How a batch's premultiplied colours combine with the target. Modes the GL
// blender cannot express in one pass (difference, overlay, ...) draw as Normal.

namespace platform::gl {

enum class BlendMode {
  Normal,
  Add,
  Alpha,
  Darken,
  Difference,
  Erase,
  Hardlight,
  Invert,
  Layer,
  Lighten,
  Multiply,
  Overlay,
  Screen,
  Shader,
  Subtract,
};

}  // namespace platform::gl
