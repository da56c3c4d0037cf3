#pragma once
// Paints a display subtree into a bitmap, in child order. The root's own
// position, scale and alpha are left out (the caller's matrix and colour
// transform take their place); every node below composes its own.

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform::display {

class BitmapData;
class DisplayObject;

class Renderer {
 public:
  static void render(const DisplayObject& root, BitmapData& target, const geom::Matrix& matrix,
                     const geom::ColorTransform& transform, BlendMode blend,
                     const geom::Rectangle* clip, bool smoothing);
};

}  // namespace platform::display
