/*
 * Keeps the ordered child list and each child's parent pointer in step, and tells subtrees when
 * they enter or leave the stage. The list owns its children through Ref, while parent_ is a plain
 * pointer that has to be cleared whenever a child leaves. Removal events go out while the child is
 * still attached, added events once it is linked. Listeners run in the middle of these changes and
 * may alter the tree, so indexes are looked up again after them.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "runtime/Error.h"

namespace platform::display {

namespace {

// Tells `node` and everything below it, parents before children.
void sendStageChange(DisplayObject& node, const char* type) {
  // A listener may take the node out of the tree, so this reference keeps it alive until its
  // children have been told.
  runtime::Ref<DisplayObject> keep(&node);
  node.dispatchEvent(type);
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(&node)) {
    auto children = container->children();  // a listener may change the tree
    for (auto& child : children) sendStageChange(*child, type);
  }
}

}  // namespace

// Children held elsewhere outlive this node and would keep a dangling parent pointer.
DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& c : children_) c->parent_ = nullptr;
}

// A child already here is taken out before it is put back, so the end is one lower: with three
// children, moving one of them to the end means index 2.
DisplayObject* DisplayObjectContainer::addChild(DisplayObject* child) {
  int n = numChildren();
  if (child && child->parent_ == this) --n;
  return addChildAt(child, n);
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObject* child, int index) {
  if (!child) throw runtime::Error("addChildAt: the child is null");
  // Starts at this node, so adding a node to itself is caught as well as adding an ancestor. Such
  // a loop would make the walks up the parent links endless.
  for (const DisplayObject* p = this; p; p = p->parent_)
    if (p == child) throw runtime::Error("addChildAt: a node cannot contain itself");
  // The old parent's list may hold the last reference, which removal drops.
  runtime::Ref<DisplayObject> keep(child);
  int limit = numChildren() - (child->parent_ == this ? 1 : 0);
  if (index < 0 || index > limit) throw runtime::Error("addChildAt: index out of range");
  // Has to be read before the removal, which cuts the child off from its old root. A move between
  // two parents on stage then sends neither event.
  bool wasOnStage = child->onStage();
  if (child->parent_) child->parent_->removeChildQuietly(child, onStage());
  children_.insert(children_.begin() + index, keep);
  child->parent_ = this;
  if (!wasOnStage && onStage()) sendStageChange(*child, "addedToStage");
  return child;
}

DisplayObject* DisplayObjectContainer::removeChild(DisplayObject* child) {
  int i = getChildIndex(child);
  if (i < 0) throw runtime::Error("removeChild: not a child of this node");
  return removeChildAt(i);
}

// Listeners run before the erase, so they still see the parent and the stage.
DisplayObject* DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) throw runtime::Error("removeChildAt: index out of range");
  runtime::Ref<DisplayObject> child = children_[index];
  if (onStage()) sendStageChange(*child, "removedFromStage");
  // A listener may have moved the child already.
  int now = getChildIndex(child.get());
  if (now >= 0) {
    children_.erase(children_.begin() + now);
    child->parent_ = nullptr;
  }
  return child.get();  // still owned by whoever else holds it
}

void DisplayObjectContainer::removeChildQuietly(DisplayObject* child, bool stayingOnStage) {
  runtime::Ref<DisplayObject> keep(child);
  if (onStage() && !stayingOnStage) sendStageChange(*child, "removedFromStage");
  // Looked up after the listeners ran, since one may already have taken the child out.
  int i = getChildIndex(child);
  if (i < 0) return;
  children_.erase(children_.begin() + i);
  child->parent_ = nullptr;
}

void DisplayObjectContainer::removeChildren() {
  if (onStage()) {
    // The loop runs over a copy because a listener may change children_, which would invalidate
    // the iteration.
    auto children = children_;
    for (auto& c : children) sendStageChange(*c, "removedFromStage");
  }
  for (auto& c : children_) c->parent_ = nullptr;
  children_.clear();
}

// A bad index gives null here, unlike removeChildAt, which throws.
DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index].get();
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return int(i);
  return -1;
}

// The index is the final position, counted after the child is taken out: moving A to 2 in A B C D
// gives B C A D. The parent stays the same, so no stage events are sent.
void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
  int from = getChildIndex(child);
  if (from < 0) throw runtime::Error("setChildIndex: not a child of this node");
  if (index < 0 || index >= numChildren()) throw runtime::Error("setChildIndex: index out of range");
  runtime::Ref<DisplayObject> keep = children_[from];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, keep);
}

// A node contains itself; null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* node) const {
  for (const DisplayObject* p = node; p; p = p->parent())
    if (p == this) return true;
  return false;
}

geom::Rectangle DisplayObjectContainer::localBounds() const {
  // A scroll area fixes the size, whatever the children cover.
  if (scrollRect) return *scrollRect;
  geom::Rectangle r = ownBounds();
  bool any = r.width > 0 || r.height > 0;
  for (const auto& c : children_) {
    geom::Rectangle b = c->getBounds();
    // A child with no extent is skipped so its position does not stretch the box; a line with just
    // one side at 0 still counts. Invisible children count too.
    if (b.width <= 0 && b.height <= 0) continue;
    // The first real box is taken as it is, so a lone child at 100, 100 gives a box that starts
    // there and not at the origin.
    r = any ? r.unionWith(b) : b;
    any = true;
  }
  return r;
}

}  // namespace platform::display
