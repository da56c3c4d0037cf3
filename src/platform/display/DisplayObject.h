#pragma once
// A node of the display list: position, scale, rotation, alpha,
// visibility and blend mode, relative to its parent.

#include <string>

#include "platform/display/BlendMode.h"
#include "platform/display/EventDispatcher.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform::display {

class BitmapData;
class DisplayObjectContainer;

// How a node is painted: everything above it composed into one transform.
struct RenderState {
  geom::Matrix matrix;
  geom::ColorTransform color;
  BlendMode blend = BlendMode::NORMAL;
  const geom::Rectangle* clip = nullptr;
  bool smoothing = false;
};

class DisplayObject : public EventDispatcher {
  RUNTIME_OBJECT(DisplayObject)

 public:
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;  // degrees
  double alpha = 1;
  bool visible = true;
  BlendMode blendMode = BlendMode::NORMAL;
  std::string name;

  DisplayObjectContainer* parent() const { return parent_; }

  // Position, rotation and scale as one matrix into the parent's space.
  geom::Matrix localMatrix() const;
  // The area of this node and its children in its own space.
  virtual geom::Rectangle localBounds() const { return {}; }
  // That area seen from `space` (null: the parent's space).
  geom::Rectangle getBounds(const DisplayObject* space = nullptr) const;

  // Width and height in the parent's space; setting one changes the scale.
  double get_width() const { return getBounds().width; }
  double get_height() const { return getBounds().height; }
  void set_width(double value);
  void set_height(double value);

  // Paints this node alone (not its children) into `target`.
  virtual void paint(BitmapData& target, const RenderState& state) const {}

 private:
  friend class DisplayObjectContainer;
  DisplayObjectContainer* parent_ = nullptr;
};

}  // namespace platform::display
