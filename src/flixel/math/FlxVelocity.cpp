/*
 * Sets an object's velocity or acceleration from an angle or towards a target. The `moveTowards`
 * functions find an angle in radians and a speed, then overwrite the velocity through `aim`; the
 * `accelerateTowards` functions find the angle and leave the rest to `accelerateFromAngle`, which
 * also sets the speed caps. Calls with a null sprite or target return without moving anything.
 * Nothing is stored between calls, so a moving target is followed only if the caller calls again.
 */
#include "flixel/math/FlxVelocity.h"

#include <cmath>
#include <numbers>

#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/input/touch/FlxTouch.h"
#include "flixel/math/FlxAngle.h"
#include "flixel/math/FlxMath.h"
#include "flixel/math/FlxPoint.h"
#include "runtime/Numbers.h"
#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::math {

// The angle is in degrees here, while `accelerateFromAngle` takes radians. An angle of 90 with
// speed 100 gives about (0, 100).
FlxPoint FlxVelocity::velocityFromAngle(double angle, double speed) {
  double a = angle * (std::numbers::pi / 180);
  return FlxPoint::get(std::cos(a) * speed, std::sin(a) * speed);
}

void FlxVelocity::accelerateFromAngle(FlxObject* source, double radians, double acceleration, double maxSpeed,
                                      bool resetVelocity) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  // Without the reset, the old velocity carries on and the new acceleration bends it over time.
  if (resetVelocity) source->velocity->set(0, 0);
  source->acceleration->set(c * acceleration, s * acceleration);
  // Caps are magnitudes, as `computeVelocity` limits to both `max` and `-max`, so the sign of the
  // cosine or sine has to go. At pi radians with maxSpeed 100 the x cap is 100, not -100. At
  // exactly 0 radians the y cap is 0, which `computeVelocity` takes as no limit, but the y
  // acceleration is 0 as well.
  source->maxVelocity->set(std::abs(c * maxSpeed), std::abs(s * maxSpeed));
}

namespace {

// The speed that covers `distance` in maxTime milliseconds, or `speed`.
double arrivalSpeed(double speed, int32_t distance, double maxTime) {
  // A positive maxTime overrides `speed` altogether: 300 pixels in 2000 ms gives 300 / 2 = 150
  // pixels per second.
  return maxTime > 0 ? runtime::num::floatToInt(distance / (maxTime / 1000)) : speed;
}

// Replaces the velocity instead of adding to it; acceleration, drag and caps stay as they were and
// can still change the motion afterwards.
void aim(FlxSprite* source, double radians, double speed) {
  source->velocity->set_x(std::cos(radians) * speed);
  source->velocity->set_y(std::sin(radians) * speed);
}

}  // namespace

void FlxVelocity::moveTowardsObject(FlxSprite* source, FlxSprite* dest, double speed, double maxTime) {
  if (!source || !dest) return;
  const double radians = FlxAngle::angleBetween(source, dest);
  // The distance is measured only when there is a time to meet; otherwise `arrivalSpeed` ignores
  // the 0 passed here.
  aim(source, radians, arrivalSpeed(speed, maxTime > 0 ? FlxMath::distanceBetween(source, dest) : 0, maxTime));
}

void FlxVelocity::moveTowardsMouse(FlxSprite* source, double speed, double maxTime) {
  if (!source) return;
  const double radians = FlxAngle::angleBetweenMouse(source);
  aim(source, radians, arrivalSpeed(speed, maxTime > 0 ? FlxMath::distanceToMouse(source) : 0, maxTime));
}

void FlxVelocity::moveTowardsTouch(FlxSprite* source, input::touch::FlxTouch* target, double speed, double maxTime) {
  if (!source || !target) return;
  const double radians = FlxAngle::angleBetweenTouch(source, target);
  aim(source, radians, arrivalSpeed(speed, maxTime > 0 ? FlxMath::distanceToTouch(source, target) : 0, maxTime));
}

void FlxVelocity::moveTowardsPoint(FlxSprite* source, const FlxPoint& target, double speed, double maxTime) {
  if (!source || !target) {
    // The target counts as consumed even when there is no source, so a weak point must be released
    // on this path too.
    if (target) target->putWeak();
    return;
  }
  // Measured from the sprite's position plus its origin, not from its top-left corner. Both
  // differences are taken before the release below, after which the point may be reused.
  const double dx = target->x - (source->x + source->origin->x);
  const double dy = target->y - (source->y + source->origin->y);
  target->putWeak();
  const int32_t distance = runtime::num::floatToInt(FlxMath::vectorLength(dx, dy));
  // A target exactly on the origin has angle 0: without a maxTime the sprite moves along positive
  // x at `speed`, and with one the distance of 0 gives speed 0.
  aim(source, std::atan2(dy, dx), arrivalSpeed(speed, distance, maxTime));
}

void FlxVelocity::accelerateTowardsObject(FlxSprite* source, FlxSprite* dest, double acceleration, double maxSpeed) {
  if (!source || !dest) return;
  // `resetVelocity` is left at its default of true, so calling this every frame stops the sprite
  // each time before it accelerates again.
  accelerateFromAngle(source, FlxAngle::angleBetween(source, dest), acceleration, maxSpeed);
}

void FlxVelocity::accelerateTowardsMouse(FlxSprite* source, double acceleration, double maxSpeed) {
  if (!source) return;
  accelerateFromAngle(source, FlxAngle::angleBetweenMouse(source), acceleration, maxSpeed);
}

void FlxVelocity::accelerateTowardsTouch(FlxSprite* source, input::touch::FlxTouch* target, double acceleration,
                                         double maxSpeed) {
  if (!source || !target) return;
  accelerateFromAngle(source, FlxAngle::angleBetweenTouch(source, target), acceleration, maxSpeed);
}

void FlxVelocity::accelerateTowardsPoint(FlxSprite* source, const FlxPoint& target, double acceleration,
                                         double maxSpeed) {
  if (!source || !target) {
    if (target) target->putWeak();
    return;
  }
  accelerateFromAngle(source, FlxAngle::angleBetweenPoint(source, target), acceleration, maxSpeed);
}

FlxPoint FlxVelocity::velocityFromFacing(FlxSprite* parent, double speed) {
  // A null sprite counts as facing 0 degrees, which gives (speed, 0).
  const double radians = parent ? parent->facing.get_degrees() * (std::numbers::pi / 180) : 0;
  return FlxPoint::get(std::cos(radians) * speed, std::sin(radians) * speed);
}

// A function pointer carries no default arguments, so the defaults for the trailing parameters are
// repeated here and have to match the header: 60 and 0 for speed and maxTime, true for
// resetVelocity.
RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.math.FlxVelocity")
      .staticMethod("moveTowardsObject", &FlxVelocity::moveTowardsObject, {runtime::Dynamic(60.0), runtime::Dynamic(0.0)})
      .staticMethod("moveTowardsMouse", &FlxVelocity::moveTowardsMouse, {runtime::Dynamic(60.0), runtime::Dynamic(0.0)})
      .staticMethod("moveTowardsTouch", &FlxVelocity::moveTowardsTouch, {runtime::Dynamic(60.0), runtime::Dynamic(0.0)})
      .staticMethod("moveTowardsPoint", &FlxVelocity::moveTowardsPoint, {runtime::Dynamic(60.0), runtime::Dynamic(0.0)})
      .staticMethod("accelerateTowardsObject", &FlxVelocity::accelerateTowardsObject)
      .staticMethod("accelerateTowardsMouse", &FlxVelocity::accelerateTowardsMouse)
      .staticMethod("accelerateTowardsTouch", &FlxVelocity::accelerateTowardsTouch)
      .staticMethod("accelerateTowardsPoint", &FlxVelocity::accelerateTowardsPoint)
      .staticMethod("velocityFromFacing", &FlxVelocity::velocityFromFacing)
      .staticMethod("computeVelocity", &FlxVelocity::computeVelocity)
      .staticMethod("velocityFromAngle", &FlxVelocity::velocityFromAngle)
      .staticMethod("accelerateFromAngle", &FlxVelocity::accelerateFromAngle, {runtime::Dynamic(true)});
}

}  // namespace flixel::math
