#pragma once
// A container with its own vector drawing beneath its children.

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform::display {

class Sprite : public DisplayObjectContainer {
  RUNTIME_OBJECT(Sprite)

 public:
  // Shows a hand over the sprite; the pointer still hits it as any node.
  bool buttonMode = false;

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  void paint(BitmapData& target, const RenderState& state) const override;

 protected:
  geom::Rectangle ownBounds() const override { return graphics_.bounds(); }

 private:
  Graphics graphics_;
};

}  // namespace platform::display
