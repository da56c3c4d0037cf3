#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.

#include "platform/geom/Point.h"

namespace platform::geom {

struct Matrix {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  constexpr Matrix() = default;
  constexpr Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
      : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

  constexpr void identity() { *this = Matrix(); }
  constexpr bool isIdentity() const { return *this == Matrix(); }
  // Appends `m`: the result first applies this transform, then `m`.
  void concat(const Matrix& m);
  // A singular matrix has no inverse: it becomes all zero with its
  // translation negated, rather than filling with infinities.
  void invert();
  void rotate(double radians);
  void scale(double sx, double sy);
  constexpr void translate(double dx, double dy) {
    tx += dx;
    ty += dy;
  }
  // Scale, then rotate, then translate.
  void createBox(double sx, double sy, double rotation = 0, double x = 0, double y = 0);
  // Maps the unit gradient square (-819.2..819.2) onto the given box.
  void createGradientBox(double width, double height, double rotation = 0, double x = 0,
                         double y = 0);

  constexpr Point transformPoint(const Point& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  constexpr Point deltaTransformPoint(const Point& p) const {
    return {a * p.x + c * p.y, b * p.x + d * p.y};
  }
  constexpr void setTo(double a_, double b_, double c_, double d_, double tx_, double ty_) {
    *this = Matrix(a_, b_, c_, d_, tx_, ty_);
  }
  constexpr void copyFrom(const Matrix& m) { *this = m; }
  constexpr Matrix clone() const { return *this; }
  constexpr bool equals(const Matrix& m) const { return *this == m; }
  constexpr bool operator==(const Matrix&) const = default;

  // `first` then `second` as one matrix.
  static Matrix product(const Matrix& first, const Matrix& second) {
    Matrix m = first;
    m.concat(second);
    return m;
  }
};

}  // namespace platform::geom
