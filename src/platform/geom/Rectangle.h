#pragma once
// An axis-aligned rectangle: top-left corner plus size. Negative sizes are
// kept as given; such a rectangle is empty.

#include "platform/geom/Point.h"

namespace platform::geom {

struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  constexpr Rectangle() = default;
  constexpr Rectangle(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}

  constexpr double left() const { return x; }
  constexpr double top() const { return y; }
  constexpr double right() const { return x + width; }
  constexpr double bottom() const { return y + height; }
  constexpr Point topLeft() const { return {x, y}; }
  constexpr Point bottomRight() const { return {right(), bottom()}; }
  constexpr Point size() const { return {width, height}; }

  // NaN sizes count as empty too.
  constexpr bool isEmpty() const { return !(width > 0) || !(height > 0); }
  constexpr void setEmpty() { x = y = width = height = 0; }

  constexpr bool contains(double px, double py) const {
    return px >= x && py >= y && px < right() && py < bottom();
  }
  constexpr bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
  constexpr bool containsRect(const Rectangle& r) const {
    if (r.isEmpty()) return false;
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
  }
  constexpr bool intersects(const Rectangle& r) const {
    if (isEmpty() || r.isEmpty()) return false;
    return r.x < right() && x < r.right() && r.y < bottom() && y < r.bottom();
  }
  // The common area, or an all-zero rectangle when there is none.
  Rectangle intersection(const Rectangle& r) const;
  // The smallest rectangle holding both; an empty side is ignored.
  Rectangle unionWith(const Rectangle& r) const;

  constexpr void inflate(double dx, double dy) {
    x -= dx;
    y -= dy;
    width += 2 * dx;
    height += 2 * dy;
  }
  constexpr void offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
  constexpr void setTo(double x_, double y_, double w, double h) { *this = Rectangle(x_, y_, w, h); }
  constexpr void copyFrom(const Rectangle& r) { *this = r; }
  constexpr Rectangle clone() const { return *this; }
  constexpr bool equals(const Rectangle& r) const { return *this == r; }
  constexpr bool operator==(const Rectangle&) const = default;
};

}  // namespace platform::geom
