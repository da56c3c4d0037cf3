#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

namespace {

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
  geom::Matrix m = localMatrix();
  if (space) {
    // Up to the root, then down into `space`.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->localMatrix());
    geom::Matrix down;
    for (const DisplayObject* p = space; p; p = p->parent_) down.concat(p->localMatrix());
    down.invert();
    m.concat(down);
  }
  return transformed(local, m);
}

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
