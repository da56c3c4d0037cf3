#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "runtime/Error.h"

namespace platform::display {

DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObject* child) {
  int n = numChildren();
  if (child && child->parent_ == this) --n;
  return addChildAt(child, n);
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObject* child, int index) {
  if (!child) throw runtime::Error("addChildAt: the child is null");
  for (const DisplayObject* p = this; p; p = p->parent_)
    if (p == child) throw runtime::Error("addChildAt: a node cannot contain itself");
  runtime::Ref<DisplayObject> keep(child);
  int limit = numChildren() - (child->parent_ == this ? 1 : 0);
  if (index < 0 || index > limit) throw runtime::Error("addChildAt: index out of range");
  if (child->parent_) child->parent_->removeChild(child);
  children_.insert(children_.begin() + index, keep);
  child->parent_ = this;
  return child;
}

DisplayObject* DisplayObjectContainer::removeChild(DisplayObject* child) {
  int i = getChildIndex(child);
  if (i < 0) throw runtime::Error("removeChild: not a child of this node");
  return removeChildAt(i);
}

DisplayObject* DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) throw runtime::Error("removeChildAt: index out of range");
  runtime::Ref<DisplayObject> child = children_[index];
  children_.erase(children_.begin() + index);
  child->parent_ = nullptr;
  return child.get();  // still owned by whoever else holds it
}

void DisplayObjectContainer::removeChildren() {
  for (auto& c : children_) c->parent_ = nullptr;
  children_.clear();
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index].get();
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return int(i);
  return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
  int from = getChildIndex(child);
  if (from < 0) throw runtime::Error("setChildIndex: not a child of this node");
  if (index < 0 || index >= numChildren()) throw runtime::Error("setChildIndex: index out of range");
  runtime::Ref<DisplayObject> keep = children_[from];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, keep);
}

bool DisplayObjectContainer::contains(const DisplayObject* node) const {
  for (const DisplayObject* p = node; p; p = p->parent())
    if (p == this) return true;
  return false;
}

geom::Rectangle DisplayObjectContainer::localBounds() const {
  geom::Rectangle r = ownBounds();
  bool any = r.width > 0 || r.height > 0;
  for (const auto& c : children_) {
    geom::Rectangle b = c->getBounds();
    if (b.width <= 0 && b.height <= 0) continue;
    r = any ? r.unionWith(b) : b;
    any = true;
  }
  return r;
}

}  // namespace platform::display
