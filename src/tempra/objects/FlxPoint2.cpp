/*
 * Takes two pooled points to hold a range for each axis, hands them back on `put`, and registers
 * the class for use by name.
 */
#include "tempra/objects/FlxPoint2.h"

#include "runtime/Bind.h"

namespace tempra::objects {

using runtime::Dynamic;

// With minima 1 and 2 and only the second maximum given as 5, x becomes (1, 1) and y (2, 5).
void FlxPoint2::construct(double minX, double minY, std::optional<double> maxX, std::optional<double> maxY) {
  x = flixel::math::FlxPoint::get(minX, maxX.value_or(minX));
  y = flixel::math::FlxPoint::get(minY, maxY.value_or(minY));
  active = true;
}

// Clearing the pointers keeps a second call from returning the same points twice.
void FlxPoint2::put() {
  if (x) x->put();
  if (y) y->put();
  x = nullptr;
  y = nullptr;
}

RUNTIME_REGISTER() {
  using P = FlxPoint2;
  runtime::ClassBuilder<P>("tempra.objects.FlxPoint2")
      .constructor<double, double, std::optional<double>, std::optional<double>>(
          {Dynamic(0), Dynamic(0), Dynamic(), Dynamic()})
      .field("active", &P::active)
      .field("x", &P::x)
      .field("y", &P::y)
      .method("put", &P::put)
      .method("destroy", &P::destroy);
}

}  // namespace tempra::objects
