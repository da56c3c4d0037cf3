/*
 * Places a point on a circle at an angle that grows with the base class's scale, over one full
 * turn. setMotion() fixes the centre, radius, start angle and sweep and then starts the run; x and
 * y are first computed by update().
 */
#include "flixel/tweens/motion/CircularMotion.h"

#include <cmath>
#include <numbers>

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"

namespace flixel::tweens::motion {

constexpr double kPi = std::numbers::pi;

CircularMotion* CircularMotion::setMotion(double centerX, double centerY, double radius, double startAngle,
                                          bool clockwise, double durationOrSpeed, bool useDuration) {
  _centerX = centerX;
  _centerY = centerY;
  _radius = radius;
  // Degrees become radians with the sign flipped, because y grows downward on screen: 90 gives -pi
  // / 2, whose sine of -1 puts y one radius above the centre.
  angle = _angleStart = startAngle * kPi / -180;
  // A signed sweep added to the start, not an end angle.
  _angleFinish = clockwise ? 2 * kPi : -2 * kPi;
  // Given a speed, the time comes from the length of the full circle.
  duration = useDuration ? durationOrSpeed : durationFor(get_circumference(), durationOrSpeed);
  start();
  return this;
}

void CircularMotion::update(double elapsed) {
  Motion::update(elapsed);
  angle = _angleStart + _angleFinish * scale;
  x = _centerX + std::cos(angle) * _radius;
  y = _centerY + std::sin(angle) * _radius;
  // Comes last, so that x and y already hold the end position.
  if (finished) postUpdate();
}

double CircularMotion::get_circumference() const { return 2 * kPi * _radius; }

RUNTIME_REGISTER() {
  runtime::ClassBuilder<CircularMotion>("flixel.tweens.motion.CircularMotion", "flixel.tweens.motion.Motion")
      .constructor<runtime::Dynamic, FlxTweenManager*>()
      .field("angle", &CircularMotion::angle)
      .field("_centerX", &CircularMotion::_centerX)
      .field("_centerY", &CircularMotion::_centerY)
      .field("_radius", &CircularMotion::_radius)
      .field("_angleStart", &CircularMotion::_angleStart)
      .field("_angleFinish", &CircularMotion::_angleFinish)
      .getter("circumference", &CircularMotion::get_circumference)
      .method("get_circumference", &CircularMotion::get_circumference)
      .method("setMotion", &CircularMotion::setMotion, {runtime::Dynamic(true)})
      .method("update", &CircularMotion::update);
}

}  // namespace flixel::tweens::motion
