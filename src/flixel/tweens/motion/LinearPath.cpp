/*
 * Carries an object along a chain of straight segments. addPoint() keeps the running length at
 * each point, updatePath() turns those lengths into fractions of the whole, and update() finds the
 * segment that holds the eased progress and interpolates inside it. setMotion() ties these
 * together and has to run after the points are added, because update() moves nothing until every
 * point has a fraction.
 */
#include "flixel/tweens/motion/LinearPath.h"

#include <cmath>

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::tweens::motion {

LinearPath* LinearPath::addPoint(double x, double y) {
  // The first point adds no length and relies on the 0 that _pointD starts with. Points (0,0),
  // (3,4), (3,10) give _pointD 0, 5, 11.
  if (_last) {
    distance += std::hypot(x - _last->x, y - _last->y);
    if (_pointD.size() <= points.size()) _pointD.resize(points.size() + 1, 0);
    _pointD[points.size()] = distance;
  }
  points.push_back(math::FlxPoint::get(x, y));
  _last = points.back();
  return this;
}

math::FlxPoint LinearPath::getPoint(int32_t index) {
  if (points.empty()) throw runtime::Error("No points have been added to the path yet.");
  // Tested before the cast, since a negative index made unsigned would wrap to an arbitrary point.
  if (index < 0) return math::FlxPoint();
  return points[static_cast<size_t>(index) % points.size()];
}

LinearPath* LinearPath::setMotion(double durationOrSpeed, bool useDuration) {
  // Throws on fewer than two points, before any duration is stored.
  updatePath();
  if (useDuration) {
    duration = durationOrSpeed;
    _speed = durationOrSpeed == 0 ? 0 : distance / durationOrSpeed;
  } else {
    duration = durationFor(distance, durationOrSpeed);
    _speed = durationOrSpeed;
  }
  start();
  return this;
}

void LinearPath::updatePath() {
  if (points.size() < 2) throw runtime::Error("A LinearPath must have at least 2 points to operate.");
  if (_pointD.size() == _pointT.size()) return;
  _pointT.resize(_pointD.size());
  // A path of length 0 has every point at the start.
  for (size_t i = 0; i < _pointD.size(); ++i) _pointT[i] = distance > 0 ? _pointD[i] / distance : 0;
}

FlxTween* LinearPath::start() {
  // A backward run starts at the last point and counts down.
  _index = backward && !points.empty() ? static_cast<int32_t>(points.size()) - 1 : 0;
  return FlxTween::start();
}

void LinearPath::update(double elapsed) {
  Motion::update(elapsed);
  if (points.size() < 2 || _pointT.size() < points.size()) return;
  int32_t last = static_cast<int32_t>(points.size()) - 1;
  double t0, t1;
  if (!backward) {
    while (_index < last && scale > _pointT[_index + 1]) ++_index;
    // Progress above 1, as from an overshooting ease, can push _index onto the last point;
    // stepping back keeps a following point to read and extends the last segment.
    if (_index >= last) _index = last - 1;
    t0 = _pointT[_index];
    t1 = _pointT[_index + 1];
    _prevPoint = points[_index];
    _nextPoint = points[_index + 1];
  } else {
    while (_index > 0 && scale < _pointT[_index - 1]) --_index;
    if (_index <= 0) _index = 1;
    // Both differences in f are negative here, so f still runs from 0 to 1: fractions 0, 0.5, 1
    // with scale 0.75 give (0.75 - 1) / (0.5 - 1) = 0.5.
    t0 = _pointT[_index];
    t1 = _pointT[_index - 1];
    _prevPoint = points[_index];
    _nextPoint = points[_index - 1];
  }
  // A segment of length 0 is passed at its start, never divided by.
  double f = t1 != t0 ? (scale - t0) / (t1 - t0) : 0;
  x = _prevPoint->x + (_nextPoint->x - _prevPoint->x) * f;
  y = _prevPoint->y + (_nextPoint->y - _prevPoint->y) * f;
  postUpdate();
}

void LinearPath::destroy() {
  Motion::destroy();
  for (auto& point : points) point->put();
  points.clear();
  // The points were just handed back with put(), so no handle to them may stay behind.
  _last = _prevPoint = _nextPoint = math::FlxPoint();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<LinearPath>("flixel.tweens.motion.LinearPath", "flixel.tweens.motion.Motion")
      .constructor<runtime::Dynamic, FlxTweenManager*>()
      .getter("distance", &LinearPath::get_distance)
      .field("points", &LinearPath::points)
      .field("_pointD", &LinearPath::_pointD)
      .field("_pointT", &LinearPath::_pointT)
      .field("_speed", &LinearPath::_speed)
      .field("_index", &LinearPath::_index)
      .method("addPoint", &LinearPath::addPoint, {runtime::Dynamic(0), runtime::Dynamic(0)})
      .method("getPoint", &LinearPath::getPoint, {runtime::Dynamic(0)})
      .method("setMotion", &LinearPath::setMotion, {runtime::Dynamic(true)})
      .method("updatePath", &LinearPath::updatePath)
      .method("start", &LinearPath::start)
      .method("update", &LinearPath::update)
      .method("destroy", &LinearPath::destroy);
}

}  // namespace flixel::tweens::motion
