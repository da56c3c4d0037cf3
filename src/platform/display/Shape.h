/*
 * Ties a display node to one `Graphics` that it owns by value, so the drawing lives exactly as
 * long as the node.
 */
#pragma once
// A leaf node that shows a vector drawing.

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform::display {

class Shape : public DisplayObject {
  RUNTIME_OBJECT(Shape)

 public:
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  // Asks the drawing each time, so no bounds are stored here that could go stale.
  geom::Rectangle localBounds() const override { return graphics_.bounds(); }
  void paint(BitmapData& target, const RenderState& state) const override;

 private:
  Graphics graphics_;
};

}  // namespace platform::display
