/*
 * Turns a straight run into x and y on each update, from a start point plus a scaled offset.
 * setMotion() must run first, as it stores the offset, works out the duration and starts the
 * tween. Motion supplies the progress and places the object.
 */
#include "flixel/tweens/motion/LinearMotion.h"

#include <cmath>

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"

namespace flixel::tweens::motion {

LinearMotion* LinearMotion::setMotion(double fromX, double fromY, double toX, double toY, double durationOrSpeed,
                                      bool useDuration) {
  x = _fromX = fromX;
  y = _fromY = fromY;
  _moveX = toX - fromX;
  _moveY = toY - fromY;
  // Marks the cached length as stale, so get_distance() on the next line measures the new run.
  _distance = -1;
  duration = useDuration ? durationOrSpeed : durationFor(get_distance(), durationOrSpeed);
  start();
  return this;
}

void LinearMotion::update(double elapsed) {
  Motion::update(elapsed);
  x = _fromX + _moveX * scale;
  y = _fromY + _moveY * scale;
  if (x == _fromX + _moveX && y == _fromY + _moveY && active && _secondsSinceStart >= duration) finished = true;
  // Motion::update() placed the object before x and y were recomputed, so the last step needs its
  // own call to land on the end.
  if (finished) postUpdate();
}

double LinearMotion::get_distance() {
  if (_distance >= 0) return _distance;
  return _distance = std::sqrt(_moveX * _moveX + _moveY * _moveY);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<LinearMotion>("flixel.tweens.motion.LinearMotion", "flixel.tweens.motion.Motion")
      .constructor<runtime::Dynamic, FlxTweenManager*>()
      .field("_fromX", &LinearMotion::_fromX)
      .field("_fromY", &LinearMotion::_fromY)
      .field("_moveX", &LinearMotion::_moveX)
      .field("_moveY", &LinearMotion::_moveY)
      .field("_distance", &LinearMotion::_distance)
      .getter("distance", &LinearMotion::get_distance)
      .method("get_distance", &LinearMotion::get_distance)
      .method("setMotion", &LinearMotion::setMotion, {runtime::Dynamic(true)})
      .method("update", &LinearMotion::update);
}

}  // namespace flixel::tweens::motion
