#pragma once
// Motion helpers: the one-axis velocity step every moving object takes each
// frame, and velocities from angles.

#include "runtime/Object.h"

namespace flixel {
class FlxObject;
class FlxSprite;
}
namespace flixel::input::touch {
class FlxTouch;
}

namespace flixel::math {

class FlxPoint;

class FlxVelocity : public runtime::Object {
  RUNTIME_OBJECT(FlxVelocity)
 public:
  // Acceleration wins over drag; drag stops at 0; a max of 0 means no limit.
  // Inline: every moving object takes three of these a frame.
  static double computeVelocity(double velocity, double acceleration, double drag, double max, double elapsed) {
    if (acceleration != 0) {
      velocity += acceleration * elapsed;
    } else if (drag != 0) {
      const double d = drag * elapsed;
      if (velocity - d > 0) {
        velocity -= d;
      } else if (velocity + d < 0) {
        velocity += d;
      } else {
        velocity = 0;
      }
    }
    // The limit is tested first: most objects move within it, and then two
    // comparisons settle it. A zero velocity or a zero limit leaves the
    // velocity as it is.
    if (velocity > max) {
      if (velocity != 0 && max != 0) velocity = max;
    } else if (velocity < -max) {
      if (velocity != 0 && max != 0) velocity = -max;
    }
    return velocity;
  }
  // Point the source's velocity at a target at `speed`, or, with a maxTime
  // above 0 (milliseconds), at the whole-number speed that arrives in that
  // time. A weak target point goes back to its pool.
  static void moveTowardsObject(FlxSprite* source, FlxSprite* dest, double speed = 60, double maxTime = 0);
  static void moveTowardsMouse(FlxSprite* source, double speed = 60, double maxTime = 0);
  static void moveTowardsTouch(FlxSprite* source, input::touch::FlxTouch* target, double speed = 60,
                               double maxTime = 0);
  static void moveTowardsPoint(FlxSprite* source, const FlxPoint& target, double speed = 60, double maxTime = 0);
  // Stop, then accelerate towards the target with each axis capped at its
  // share of maxSpeed.
  static void accelerateTowardsObject(FlxSprite* source, FlxSprite* dest, double acceleration, double maxSpeed);
  static void accelerateTowardsMouse(FlxSprite* source, double acceleration, double maxSpeed);
  static void accelerateTowardsTouch(FlxSprite* source, input::touch::FlxTouch* target, double acceleration,
                                     double maxSpeed);
  static void accelerateTowardsPoint(FlxSprite* source, const FlxPoint& target, double acceleration,
                                     double maxSpeed);
  // A new pooled point (not weak).
  static FlxPoint velocityFromAngle(double angle, double speed);
  // A new pooled point along the direction the sprite faces.
  static FlxPoint velocityFromFacing(FlxSprite* parent, double speed);
  // Points the acceleration along the angle, capping each axis's speed at
  // its share of maxSpeed.
  static void accelerateFromAngle(FlxObject* source, double radians, double acceleration, double maxSpeed,
                                  bool resetVelocity = true);
};

}  // namespace flixel::math
