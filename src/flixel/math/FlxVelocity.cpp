#include "flixel/math/FlxVelocity.h"

#include <cmath>
#include <numbers>

#include "flixel/math/FlxPoint.h"
#include "runtime/Bind.h"

namespace flixel::math {

double FlxVelocity::computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed) {
  if (acceleration != 0) {
    velocity += acceleration * elapsed;
  } else if (drag != 0) {
    double d = drag * elapsed;
    if (velocity - d > 0) {
      velocity -= d;
    } else if (velocity + d < 0) {
      velocity += d;
    } else {
      velocity = 0;
    }
  }
  if (velocity != 0 && max != 0) {
    if (velocity > max) {
      velocity = max;
    } else if (velocity < -max) {
      velocity = -max;
    }
  }
  return velocity;
}

FlxPoint FlxVelocity::velocityFromAngle(double angle, double speed) {
  double a = angle * (std::numbers::pi / 180);
  return FlxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxVelocity>("flixel.math.FlxVelocity")
      .staticMethod("computeVelocity", &FlxVelocity::computeVelocity)
      .staticMethod("velocityFromAngle", &FlxVelocity::velocityFromAngle);
}

}  // namespace flixel::math
