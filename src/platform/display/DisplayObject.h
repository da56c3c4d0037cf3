#pragma once
// A node of the display list: position, scale, rotation, alpha,
// visibility and blend mode, relative to its parent.

#include <optional>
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
  // False: pointer events pass through this node to what lies below
  // (its children can still be hit).
  bool mouseEnabled = true;
  // Shows only this area of the node, its top left at the node's origin:
  // painting is clipped to it and the content shifts by its position.
  std::optional<geom::Rectangle> scrollRect;

  DisplayObjectContainer* parent() const { return parent_; }

  // Whether the root above this node is a list on screen.
  bool onStage() const;
  // Marks this node as the root of a list on screen; nodes that join or
  // leave it below are sent "addedToStage" and "removedFromStage".
  void setStageRoot(bool value);
  bool isStageRoot() const { return stageRoot_; }
  // The top of the tree this node is in (itself when it has no parent).
  DisplayObject* root();

  // Into the parent's space, the node's scroll area applied.
  geom::Matrix matrixInParent() const;
  // From this node's space to the root's, and back.
  geom::Matrix concatenatedMatrix() const;
  geom::Point localToGlobal(const geom::Point& point) const;
  geom::Point globalToLocal(const geom::Point& point) const;
  // The pointer's last position on the root, in this node's space.
  double get_mouseX() const;
  double get_mouseY() const;
  // Where the root saw the pointer last; set by the pointer router.
  void setPointerPosition(double x, double y) { pointerX_ = x, pointerY_ = y; }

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
  // The area this node paints itself, its children left out: where the
  // pointer hits it.
  virtual geom::Rectangle paintedBounds() const { return localBounds(); }

 private:
  friend class DisplayObjectContainer;
  DisplayObjectContainer* parent_ = nullptr;
  bool stageRoot_ = false;
  double pointerX_ = 0;
  double pointerY_ = 0;
};

}  // namespace platform::display
