/*
 * Computes where a node lies: its matrix into the parent, the product of matrices up the tree, and
 * boxes and points carried through them. Nothing is cached, so a changed position, scale or parent
 * counts from the next call on. Stage membership and the pointer position are kept on the top node
 * and found by walking the parent links.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

namespace {

// Upright box around the four moved corners. A 10 by 20 box turned by 90 degrees comes back as 20
// by 10, and a mirrored one still has a positive size.
geom::Rectangle transformed(const geom::Rectangle& r, const geom::Matrix& m) {
  geom::Point c[4] = {m.transformPoint({r.x, r.y}), m.transformPoint({r.right(), r.y}),
                      m.transformPoint({r.x, r.bottom()}),
                      m.transformPoint({r.right(), r.bottom()})};
  double x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// The order matters: translation comes last, so x and y are in parent units and are neither scaled
// nor turned.
geom::Matrix DisplayObject::localMatrix() const {
  geom::Matrix m;
  m.scale(scaleX, scaleY);
  if (rotation != 0) m.rotate(rotation * std::numbers::pi / 180);
  m.translate(x, y);
  return m;
}

geom::Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
  geom::Rectangle local = localBounds();
  if (space == this) return local;
  geom::Matrix m = matrixInParent();
  if (space) {
    // Up to the root, then down into `space`.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->matrixInParent());
    geom::Matrix down = space->concatenatedMatrix();
    down.invert();
    m.concat(down);
  }
  return transformed(local, m);
}

// The scroll shift goes before scale and rotation because scrollRect is in the node's own units.
// With scrollRect x 30, scaleX 2, x 100 and no rotation, content at 30 lands on 100 and content at
// 40 on 120.
geom::Matrix DisplayObject::matrixInParent() const {
  if (!scrollRect) return localMatrix();
  // The shown area's corner lands on the node's origin.
  geom::Matrix m(1, 0, 0, 1, -scrollRect->x, -scrollRect->y);
  m.concat(localMatrix());
  return m;
}

// Stops below the root, whose own matrix is left out; for the root itself the result is the
// identity.
geom::Matrix DisplayObject::concatenatedMatrix() const {
  geom::Matrix m;
  for (const DisplayObject* p = this; p && p->parent_; p = p->parent_) m.concat(p->matrixInParent());
  return m;
}

geom::Point DisplayObject::localToGlobal(const geom::Point& point) const {
  return concatenatedMatrix().transformPoint(point);
}

geom::Point DisplayObject::globalToLocal(const geom::Point& point) const {
  geom::Matrix m = concatenatedMatrix();
  m.invert();
  return m.transformPoint(point);
}

DisplayObject* DisplayObject::root() {
  DisplayObject* p = this;
  while (p->parent_) p = p->parent_;
  return p;
}

// Just the top node's flag counts; one set on a node that has a parent is ignored.
bool DisplayObject::onStage() const {
  const DisplayObject* p = this;
  while (p->parent_) p = p->parent_;
  return p->stageRoot_;
}

// Sends no events: nodes already below are not told that the flag changed.
void DisplayObject::setStageRoot(bool value) { stageRoot_ = value; }

// The position is read from the top node, so the pointer fields of nodes further down are not
// used.
double DisplayObject::get_mouseX() const {
  const DisplayObject* p = this;
  while (p->parent_) p = p->parent_;
  return globalToLocal({p->pointerX_, p->pointerY_}).x;
}

double DisplayObject::get_mouseY() const {
  const DisplayObject* p = this;
  while (p->parent_) p = p->parent_;
  return globalToLocal({p->pointerX_, p->pointerY_}).y;
}

// Scales in proportion: at scaleX 0.5 and width 50, asking for 100 gives scaleX 1. An unrotated
// node squeezed to width 0 has no ratio left, so the scale is worked out afresh from the local
// width. An empty node or a NaN leaves the scale alone.
void DisplayObject::set_width(double value) {
  double w = localBounds().width;
  if (w == 0 || std::isnan(value)) return;
  // Keep the rotation: scale so that the parent-space width becomes `value`.
  double current = get_width();
  scaleX = current != 0 ? scaleX * value / current : value / w;
}

void DisplayObject::set_height(double value) {
  double h = localBounds().height;
  if (h == 0 || std::isnan(value)) return;
  double current = get_height();
  scaleY = current != 0 ? scaleY * value / current : value / h;
}

}  // namespace platform::display
