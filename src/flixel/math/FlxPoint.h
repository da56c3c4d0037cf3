#pragma once
// The handle through which the engine uses points: one shared reference to
// a `FlxBasePoint`, converting to and from it implicitly. A default handle
// is "no point" (for optional result arguments); `FlxPoint(x, y)`,
// `get` and `weak` take a point from the pool.

#include "flixel/math/FlxBasePoint.h"

namespace flixel::math {

class FlxPoint {
 public:
  static constexpr double EPSILON = 1e-7;
  // EPSILON squared as the double product gives it.
  static constexpr double EPSILON_SQUARED = 9.999999999999998e-15;
  static constexpr double EPSILON_LENGTH = 1.41421356237e-07;

  FlxPoint() = default;
  FlxPoint(std::nullptr_t) {}
  FlxPoint(FlxBasePoint* point) : p_(point) {}
  FlxPoint(runtime::Ref<FlxBasePoint> point) : p_(std::move(point)) {}
  FlxPoint(double x, double y) : FlxPoint(FlxBasePoint::get(x, y)) {}

  static FlxPoint get(double x = 0, double y = 0) { return FlxBasePoint::get(x, y); }
  static FlxPoint weak(double x = 0, double y = 0) { return FlxBasePoint::weak(x, y); }

  // Each operand goes back to the pool when weak; the result is a new point.
  static FlxPoint plusOp(const FlxPoint& a, const FlxPoint& b);
  static FlxPoint minusOp(const FlxPoint& a, const FlxPoint& b);
  static FlxPoint scaleOp(const FlxPoint& a, double k);
  static FlxPoint divideOp(const FlxPoint& a, double k);
  static FlxPoint plusFlashOp(const FlxPoint& a, const FlxBasePoint::FlashPoint& f);
  static FlxPoint minusFlashOp(const FlxPoint& a, const FlxBasePoint::FlashPoint& f);
  static FlxPoint minusFlashOp2(const FlxBasePoint::FlashPoint& f, const FlxPoint& a);

  FlxBasePoint* operator->() const { return p_.get(); }
  FlxBasePoint& operator*() const { return *p_; }
  operator FlxBasePoint*() const { return p_.get(); }
  FlxBasePoint* ptr() const { return p_.get(); }
  const runtime::Ref<FlxBasePoint>& ref() const { return p_; }

  // The point, or an error for "no point" where one is needed.
  FlxBasePoint& required() const;

 private:
  runtime::Ref<FlxBasePoint> p_;
};

inline FlxPoint operator+(const FlxPoint& a, const FlxPoint& b) { return FlxPoint::plusOp(a, b); }
inline FlxPoint operator-(const FlxPoint& a, const FlxPoint& b) { return FlxPoint::minusOp(a, b); }
inline FlxPoint operator*(const FlxPoint& a, double k) { return FlxPoint::scaleOp(a, k); }
inline FlxPoint operator/(const FlxPoint& a, double k) { return FlxPoint::divideOp(a, k); }
inline const FlxPoint& operator+=(const FlxPoint& a, const FlxPoint& b) {
  a.required().plusEqualOp(b);
  return a;
}
inline const FlxPoint& operator-=(const FlxPoint& a, const FlxPoint& b) {
  a.required().minusEqualOp(b);
  return a;
}
inline const FlxPoint& operator*=(const FlxPoint& a, double k) {
  a.required().scaleEqualOp(k);
  return a;
}

}  // namespace flixel::math

namespace runtime {
class Dynamic;
template <class T, class Enable>
struct Convert;
// Points travel through the registry as their objects; null is "no point".
template <>
struct Convert<flixel::math::FlxPoint, void> {
  static Dynamic to(const flixel::math::FlxPoint& v);
  static flixel::math::FlxPoint from(const Dynamic& v);
};
}  // namespace runtime
