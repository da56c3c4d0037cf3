/*
 * Moves along one quadratic curve and measures its arc length in closed form. The length is needed
 * only when setMotion() is given a speed, to derive the duration from it; update() evaluates the
 * curve directly from the tween's scale. QuadPath uses the same length function for its segments.
 */
#include "flixel/tweens/motion/QuadMotion.h"

#include <cmath>

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"

namespace flixel::tweens::motion {

double QuadMotion::curveLength(double sx, double sy, double cx, double cy, double fx, double fy) {
  // With a = s - 2c + f and b = 2(c - s), the curve is a*t^2 + b*t + s. Its squared speed is A*t^2
  // + B*t + C, and the result is the integral of the square root of that from t = 0 to 1.
  double ax = sx - 2 * cx + fx, ay = sy - 2 * cy + fy;
  double bx = 2 * cx - 2 * sx, by = 2 * cy - 2 * sy;
  double A = 4 * (ax * ax + ay * ay);
  double B = 4 * (ax * bx + ay * by);
  double C = bx * bx + by * by;
  // A control point halfway between the ends makes a straight line, whose
  // length the closed form below cannot give (it divides by sqrt(A)).
  if (A < 1e-12) return std::sqrt(C);
  double S = 2 * std::sqrt(A + B + C);
  double A2 = std::sqrt(A);
  double A32 = 2 * A * A2;
  double C2 = 2 * std::sqrt(C);
  double BA = B / A2;
  double logArg = (2 * A2 + BA + S) / (BA + C2);
  // A zero factor means the curve lies on one line, where logArg may be infinite or undefined, so
  // the product is skipped. Start and control at (0,0) with finish (2,0) give A = 16, B = C = 0, S
  // = 8 and a length of 2.
  double logTerm = (4 * C * A - B * B) == 0 ? 0 : (4 * C * A - B * B) * std::log(logArg);
  return (A32 * S + A2 * B * (S - C2) + logTerm) / (4 * A32);
}

QuadMotion* QuadMotion::setMotion(double fromX, double fromY, double controlX, double controlY, double toX, double toY,
                                  double durationOrSpeed, bool useDuration) {
  // x and y must be set before the duration is worked out, because get_distance() measures from
  // them and not from _fromX and _fromY.
  x = _fromX = fromX;
  y = _fromY = fromY;
  _controlX = controlX;
  _controlY = controlY;
  _toX = toX;
  _toY = toY;
  _distance = -1;
  duration = useDuration ? durationOrSpeed : durationFor(get_distance(), durationOrSpeed);
  start();
  return this;
}

void QuadMotion::update(double elapsed) {
  Motion::update(elapsed);
  // The weights u*u, 2*u*t and t*t add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
  double t = scale, u = 1 - t;
  x = _fromX * u * u + 2 * _controlX * u * t + _toX * t * t;
  y = _fromY * u * u + 2 * _controlY * u * t + _toY * t * t;
  if (finished) postUpdate();
}

double QuadMotion::get_distance() const { return curveLength(x, y, _controlX, _controlY, _toX, _toY); }

RUNTIME_REGISTER() {
  runtime::ClassBuilder<QuadMotion>("flixel.tweens.motion.QuadMotion", "flixel.tweens.motion.Motion")
      .constructor<runtime::Dynamic, FlxTweenManager*>()
      .field("_fromX", &QuadMotion::_fromX)
      .field("_fromY", &QuadMotion::_fromY)
      .field("_toX", &QuadMotion::_toX)
      .field("_toY", &QuadMotion::_toY)
      .field("_controlX", &QuadMotion::_controlX)
      .field("_controlY", &QuadMotion::_controlY)
      .field("_distance", &QuadMotion::_distance)
      .getter("distance", &QuadMotion::get_distance)
      .method("get_distance", &QuadMotion::get_distance)
      .method("setMotion", &QuadMotion::setMotion, {runtime::Dynamic(true)})
      .method("update", &QuadMotion::update);
}

}  // namespace flixel::tweens::motion
