/*
 * Moves a point along a cubic Bezier curve, using the base class's scale as the curve parameter
 * for x and y separately. setMotion() stores the four points and starts the run; update()
 * evaluates the curve.
 */
#include "flixel/tweens/motion/CubicMotion.h"

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"

namespace flixel::tweens::motion {

namespace {

// The Bezier formula gathered by powers of t. It gives `from` at 0 and `to` at 1; with 0, 0, 10,
// 10 and t = 0.5 the terms are -2.5 + 7.5 + 0 + 0 = 5.
double cubic(double t, double from, double a, double b, double to) {
  return t * t * t * (to + 3 * (a - b) - from) + 3 * t * t * (from - 2 * a + b) + 3 * t * (a - from) + from;
}

}  // namespace

CubicMotion* CubicMotion::setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY, double toX,
                                    double toY, double newDuration) {
  // Puts the position at the curve's start before the first update.
  x = _fromX = fromX;
  y = _fromY = fromY;
  _aX = aX;
  _aY = aY;
  _bX = bX;
  _bY = bY;
  _toX = toX;
  _toY = toY;
  duration = newDuration;
  start();
  return this;
}

void CubicMotion::update(double elapsed) {
  Motion::update(elapsed);
  x = cubic(scale, _fromX, _aX, _bX, _toX);
  y = cubic(scale, _fromY, _aY, _bY, _toY);
  // Runs after both coordinates are set, so it sees the end point.
  if (finished) postUpdate();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<CubicMotion>("flixel.tweens.motion.CubicMotion", "flixel.tweens.motion.Motion")
      .constructor<runtime::Dynamic, FlxTweenManager*>()
      .field("_fromX", &CubicMotion::_fromX)
      .field("_fromY", &CubicMotion::_fromY)
      .field("_toX", &CubicMotion::_toX)
      .field("_toY", &CubicMotion::_toY)
      .field("_aX", &CubicMotion::_aX)
      .field("_aY", &CubicMotion::_aY)
      .field("_bX", &CubicMotion::_bX)
      .field("_bY", &CubicMotion::_bY)
      .method("setMotion", &CubicMotion::setMotion)
      .method("update", &CubicMotion::update);
}

}  // namespace flixel::tweens::motion
