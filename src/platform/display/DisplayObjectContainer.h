#pragma once
// A node with ordered children; later children paint over earlier ones.

#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class DisplayObjectContainer : public DisplayObject {
  RUNTIME_OBJECT(DisplayObjectContainer)

 public:
  ~DisplayObjectContainer() override;

  // False: a pointer over any of the children hits this node instead.
  bool mouseChildren = true;

  int numChildren() const { return int(children_.size()); }
  // A child already elsewhere is moved here. An index outside 0..numChildren
  // or a child that is this node or one of its ancestors is refused with an
  // error.
  DisplayObject* addChild(DisplayObject* child);
  DisplayObject* addChildAt(DisplayObject* child, int index);
  // Refused with an error when `child` is not a child of this node.
  DisplayObject* removeChild(DisplayObject* child);
  DisplayObject* removeChildAt(int index);
  void removeChildren();
  DisplayObject* getChildAt(int index) const;
  // -1 when `child` is not a child of this node.
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(DisplayObject* child, int index);
  bool contains(const DisplayObject* node) const;
  const std::vector<runtime::Ref<DisplayObject>>& children() const { return children_; }

  geom::Rectangle localBounds() const override;
  geom::Rectangle paintedBounds() const override { return ownBounds(); }

 protected:
  // What this node paints itself, under its children.
  virtual geom::Rectangle ownBounds() const { return {}; }

 private:
  // Takes `child` out on its way to another parent; it is told it left the
  // stage only when the new parent is not on it.
  void removeChildQuietly(DisplayObject* child, bool stayingOnStage);

  std::vector<runtime::Ref<DisplayObject>> children_;
};

}  // namespace platform::display
