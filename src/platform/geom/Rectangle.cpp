/*
 * Computes the overlap and the bounding box of two rectangles from their edges, turning right and
 * bottom back into a size at the end.
 */
#include "platform/geom/Rectangle.h"

#include <algorithm>

namespace platform::geom {

Rectangle Rectangle::intersection(const Rectangle& r) const {
  if (!intersects(r)) return {};
  double l = std::max(x, r.x);
  double t = std::max(y, r.y);
  // Spans 0..10 and 6..20 give l = 6 and width 4.
  return {l, t, std::min(right(), r.right()) - l, std::min(bottom(), r.bottom()) - t};
}

Rectangle Rectangle::unionWith(const Rectangle& r) const {
  if (isEmpty()) return r;
  if (r.isEmpty()) return *this;
  double l = std::min(x, r.x);
  double t = std::min(y, r.y);
  return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
}

}  // namespace platform::geom
