#include "flixel/math/FlxVelocity.h"

#include <cmath>
#include <numbers>

#include "flixel/FlxObject.h"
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

void FlxVelocity::accelerateFromAngle(FlxObject* source, double radians, double acceleration, double maxSpeed,
                                      bool resetVelocity) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  if (resetVelocity) source->velocity->set(0, 0);
  source->acceleration->set(c * acceleration, s * acceleration);
  source->maxVelocity->set(std::abs(c * maxSpeed), std::abs(s * maxSpeed));
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxVelocity>("flixel.math.FlxVelocity")
      .staticMethod("computeVelocity", &FlxVelocity::computeVelocity)
      .staticMethod("velocityFromAngle", &FlxVelocity::velocityFromAngle)
      .staticMethod("accelerateFromAngle", &FlxVelocity::accelerateFromAngle, {runtime::Dynamic(true)});
}

}  // namespace flixel::math
