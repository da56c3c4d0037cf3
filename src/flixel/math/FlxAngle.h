#pragma once
// Angle helpers: degrees and radians, wrapping into -180..180, and the
// direction from the origin to a point. Angles follow atan2(y, x) with y
// growing downwards, so positive angles turn clockwise on screen.

#include <numbers>

#include "runtime/Object.h"

namespace flixel::math {

class FlxAngle : public runtime::Object {
  RUNTIME_OBJECT(FlxAngle)
 public:
  static double get_TO_DEG() { return 180 / std::numbers::pi; }
  static double get_TO_RAD() { return std::numbers::pi / 180; }

  static double radiansFromOrigin(double x, double y);
  static double degreesFromOrigin(double x, double y);
  static double angleFromOrigin(double x, double y, bool asDegrees = false);
  // Into [-180, 180]; 180 and -180 stay as they are. Infinities give NaN.
  static double wrapAngle(double angle);
  static double asDegrees(double radians) { return radians * (180 / std::numbers::pi); }
  static double asRadians(double degrees) { return degrees * (std::numbers::pi / 180); }
};

}  // namespace flixel::math
