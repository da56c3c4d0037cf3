#pragma once
// Motion helpers: the one-axis velocity step every moving object takes each
// frame, and velocities from angles.

#include "runtime/Object.h"

namespace flixel {
class FlxObject;
}

namespace flixel::math {

class FlxPoint;

class FlxVelocity : public runtime::Object {
  RUNTIME_OBJECT(FlxVelocity)
 public:
  // Acceleration wins over drag; drag stops at 0; a max of 0 means no limit.
  static double computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed);
  // A new pooled point (not weak).
  static FlxPoint velocityFromAngle(double angle, double speed);
  // Points the acceleration along the angle, capping each axis's speed at
  // its share of maxSpeed.
  static void accelerateFromAngle(FlxObject* source, double radians, double acceleration, double maxSpeed,
                                  bool resetVelocity = true);
};

}  // namespace flixel::math
