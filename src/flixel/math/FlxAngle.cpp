#include "flixel/math/FlxAngle.h"

#include <cmath>
#include <limits>

#include "runtime/Bind.h"

namespace flixel::math {

namespace {
// Beyond this many turns the angle is first reduced with fmod: stepping by
// 360 would take forever (or, at 1e300, never change the value).
constexpr double kStepLimit = 360.0 * 64;
}  // namespace

double FlxAngle::radiansFromOrigin(double x, double y) { return std::atan2(y, x); }

double FlxAngle::degreesFromOrigin(double x, double y) { return std::atan2(y, x) * (180 / std::numbers::pi); }

double FlxAngle::angleFromOrigin(double x, double y, bool asDegrees) {
  return asDegrees ? degreesFromOrigin(x, y) : radiansFromOrigin(x, y);
}

double FlxAngle::wrapAngle(double angle) {
  if (std::isinf(angle)) return std::numeric_limits<double>::quiet_NaN();
  if (std::abs(angle) > kStepLimit) angle = std::fmod(angle, 360);
  while (angle > 180) angle -= 360;
  while (angle < -180) angle += 360;
  return angle;
}

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  runtime::ClassBuilder<FlxAngle>("flixel.math.FlxAngle")
      .staticProperty("TO_DEG", &FlxAngle::get_TO_DEG)
      .staticProperty("TO_RAD", &FlxAngle::get_TO_RAD)
      .staticMethod("get_TO_DEG", &FlxAngle::get_TO_DEG)
      .staticMethod("get_TO_RAD", &FlxAngle::get_TO_RAD)
      .staticMethod("radiansFromOrigin", &FlxAngle::radiansFromOrigin)
      .staticMethod("degreesFromOrigin", &FlxAngle::degreesFromOrigin)
      .staticMethod("angleFromOrigin", &FlxAngle::angleFromOrigin, {Dynamic(false)})
      .staticMethod("wrapAngle", &FlxAngle::wrapAngle)
      .staticMethod("asDegrees", &FlxAngle::asDegrees)
      .staticMethod("asRadians", &FlxAngle::asRadians);
}

}  // namespace flixel::math
