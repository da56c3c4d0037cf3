#pragma once
// Angle helpers: degrees and radians, wrapping into -180..180, and the
// direction from the origin to a point. Angles follow atan2(y, x) with y
// growing downwards, so positive angles turn clockwise on screen.

#include <numbers>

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

  // From A's origin point (x + origin) to B's, or to the target point; a
  // weak target goes back to its pool. 0 when a sprite or point is missing.
  static double angleBetween(FlxSprite* spriteA, FlxSprite* spriteB, bool asDegrees = false);
  static double degreesBetween(FlxSprite* spriteA, FlxSprite* spriteB) { return angleBetween(spriteA, spriteB, true); }
  static double radiansBetween(FlxSprite* spriteA, FlxSprite* spriteB) { return angleBetween(spriteA, spriteB); }
  static double angleBetweenPoint(FlxSprite* sprite, const FlxPoint& target, bool asDegrees = false);
  static double degreesBetweenPoint(FlxSprite* sprite, const FlxPoint& target) {
    return angleBetweenPoint(sprite, target, true);
  }
  static double radiansBetweenPoint(FlxSprite* sprite, const FlxPoint& target) {
    return angleBetweenPoint(sprite, target);
  }

  // From the object's screen position to the pointer's view position on the
  // default camera; 0 for a null object or touch, or before a mouse exists.
  static double angleBetweenMouse(FlxObject* object, bool asDegrees = false);
  static double degreesBetweenMouse(FlxObject* object) { return angleBetweenMouse(object, true); }
  static double radiansBetweenMouse(FlxObject* object) { return angleBetweenMouse(object, false); }
  static double angleBetweenTouch(FlxObject* object, input::touch::FlxTouch* touch, bool asDegrees = false);
  static double degreesBetweenTouch(FlxObject* object, input::touch::FlxTouch* touch) {
    return angleBetweenTouch(object, touch, true);
  }
  static double radiansBetweenTouch(FlxObject* object, input::touch::FlxTouch* touch) {
    return angleBetweenTouch(object, touch, false);
  }
};

}  // namespace flixel::math
