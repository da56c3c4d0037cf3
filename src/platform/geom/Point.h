/*
 * Holds a pair of doubles with small value operations: add and subtract return new points, while
 * offset, setTo and copyFrom change the point in place.
 */
#pragma once
// A 2D point or vector as the bitmap and matrix calls take it.

#include <cmath>

namespace platform::geom {

struct Point {
  double x = 0;
  double y = 0;

  constexpr Point() = default;
  constexpr Point(double x_, double y_) : x(x_), y(y_) {}

  // hypot avoids the overflow that squaring very large coordinates could cause.
  double length() const { return std::hypot(x, y); }
  constexpr Point add(const Point& p) const { return {x + p.x, y + p.y}; }
  constexpr Point subtract(const Point& p) const { return {x - p.x, y - p.y}; }
  constexpr void offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
  constexpr void setTo(double x_, double y_) {
    x = x_;
    y = y_;
  }
  constexpr void copyFrom(const Point& p) { *this = p; }
  constexpr Point clone() const { return *this; }
  // Compares exactly, so a NaN coordinate makes a point unequal even to itself.
  constexpr bool equals(const Point& p) const { return x == p.x && y == p.y; }
  constexpr bool operator==(const Point&) const = default;

  static double distance(const Point& a, const Point& b) { return a.subtract(b).length(); }
};

}  // namespace platform::geom
