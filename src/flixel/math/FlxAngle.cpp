/*
 * Computes directions with atan2 and wraps degrees into a half turn either way. The angleBetween
 * functions reduce their two ends to a difference in x and y, take the angle in radians and
 * convert it at the end if degrees are wanted. Mouse and touch share angleToView(), which works in
 * view coordinates, while the sprite versions use x and y plus the origin. Points borrowed from
 * the pool are given back after their coordinates have been read.
 */
#include "flixel/math/FlxAngle.h"

#include <cmath>
#include <limits>

#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/touch/FlxTouch.h"
#include "flixel/math/FlxPoint.h"
#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::math {

namespace {
// Beyond this many turns the angle is first reduced with fmod: stepping by
// 360 would take forever (or, at 1e300, never change the value).
constexpr double kStepLimit = 360.0 * 64;
}  // namespace

double FlxAngle::radiansFromOrigin(double x, double y) { return std::atan2(y, x); }

// The result lies in [-180, 180]: (0, 10) gives 90, (-1, 0) gives 180, and (0, 0) gives 0.
double FlxAngle::degreesFromOrigin(double x, double y) { return std::atan2(y, x) * (180 / std::numbers::pi); }

double FlxAngle::angleFromOrigin(double x, double y, bool asDegrees) {
  return asDegrees ? degreesFromOrigin(x, y) : radiansFromOrigin(x, y);
}

// 190 becomes -170 and 540 steps down to 180. For 23590, above the limit of 23040, fmod leaves 190
// and one step gives -170. NaN fails the comparisons and comes back as NaN.
double FlxAngle::wrapAngle(double angle) {
  // Subtracting 360 from infinity leaves infinity, so the loops below would never end.
  if (std::isinf(angle)) return std::numeric_limits<double>::quiet_NaN();
  if (std::abs(angle) > kStepLimit) angle = std::fmod(angle, 360);
  while (angle > 180) angle -= 360;
  while (angle < -180) angle += 360;
  return angle;
}

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  runtime::StaticsBuilder("flixel.math.FlxAngle")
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

// The pointer directions.
namespace {

// Measures from the screen position itself, without adding an origin as angleBetween() does. An
// object at (100, 100) with the pointer at (100, 50) gives -90 degrees, straight up.
double angleToView(FlxObject* object, const input::FlxPointer* pointer, bool asDegrees) {
  if (!object || !pointer) return 0;
  FlxPoint screen = object->getScreenPosition();
  const double angle = std::atan2(pointer->viewY - screen->y, pointer->viewX - screen->x);
  // The position is a pooled point, so it goes back once both coordinates have been used.
  screen->put();
  return asDegrees ? FlxAngle::asDegrees(angle) : angle;
}

}  // namespace

double FlxAngle::angleBetweenMouse(FlxObject* object, bool asDegrees) {
  return angleToView(object, FlxG::mouse.get(), asDegrees);
}

double FlxAngle::angleBetweenTouch(FlxObject* object, input::touch::FlxTouch* touch, bool asDegrees) {
  return angleToView(object, touch, asDegrees);
}

// With both origins at (8, 8), A at (0, 0) and B at (0, 40), dx is 0 and dy is 40, which gives 90
// degrees: B is straight below A.
double FlxAngle::angleBetween(FlxSprite* spriteA, FlxSprite* spriteB, bool asDegrees) {
  if (!spriteA || !spriteB) return 0;
  const double dx = spriteB->x + spriteB->origin->x - (spriteA->x + spriteA->origin->x);
  const double dy = spriteB->y + spriteB->origin->y - (spriteA->y + spriteA->origin->y);
  const double radians = std::atan2(dy, dx);
  return asDegrees ? FlxAngle::asDegrees(radians) : radians;
}

double FlxAngle::angleBetweenPoint(FlxSprite* sprite, const FlxPoint& target, bool asDegrees) {
  if (!target) return 0;
  double radians = 0;
  // A null sprite skips the calculation but does not return early, so a weak target still reaches
  // putWeak() below. Callers must not use a weak target after this call.
  if (sprite) radians = std::atan2(target->y - (sprite->y + sprite->origin->y), target->x - (sprite->x + sprite->origin->x));
  target->putWeak();
  return asDegrees ? FlxAngle::asDegrees(radians) : radians;
}

// The false defaults repeat those of asDegrees in the header; change them together, or script and
// C++ callers will get different units.
RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.math.FlxAngle")
      .staticMethod("angleBetween", &FlxAngle::angleBetween, {runtime::Dynamic(false)})
      .staticMethod("degreesBetween", &FlxAngle::degreesBetween)
      .staticMethod("radiansBetween", &FlxAngle::radiansBetween)
      .staticMethod("angleBetweenPoint", &FlxAngle::angleBetweenPoint, {runtime::Dynamic(false)})
      .staticMethod("degreesBetweenPoint", &FlxAngle::degreesBetweenPoint)
      .staticMethod("radiansBetweenPoint", &FlxAngle::radiansBetweenPoint)
      .staticMethod("angleBetweenMouse", &FlxAngle::angleBetweenMouse, {runtime::Dynamic(false)})
      .staticMethod("degreesBetweenMouse", &FlxAngle::degreesBetweenMouse)
      .staticMethod("radiansBetweenMouse", &FlxAngle::radiansBetweenMouse)
      .staticMethod("angleBetweenTouch", &FlxAngle::angleBetweenTouch, {runtime::Dynamic(false)})
      .staticMethod("degreesBetweenTouch", &FlxAngle::degreesBetweenTouch)
      .staticMethod("radiansBetweenTouch", &FlxAngle::radiansBetweenTouch);
}

}  // namespace flixel::math
