/*
 * Runs an object through joined quadratic curves. Adding a point marks the lengths as stale;
 * updatePath(), called by setMotion(), measures each curve and stores where it ends as a fraction
 * of the whole. update() uses those fractions to pick the curve for the current progress and
 * evaluates it, taking the points in reverse for a backward run.
 */
#include "flixel/tweens/motion/QuadPath.h"

#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/tweens/motion/QuadMotion.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::tweens::motion {

QuadPath* QuadPath::addPoint(double x, double y) {
  _updateCurve = true;
  _points.push_back(math::FlxPoint::get(x, y));
  return this;
}

math::FlxPoint QuadPath::getPoint(int32_t index) {
  if (_points.empty()) throw runtime::Error("No points have been added to the path yet.");
  if (index < 0) return math::FlxPoint();
  return _points[static_cast<size_t>(index) % _points.size()];
}

QuadPath* QuadPath::setMotion(double durationOrSpeed, bool useDuration) {
  // Has to come first: _distance, used for both the speed and the duration, is only summed there.
  updatePath();
  if (useDuration) {
    duration = durationOrSpeed;
    _speed = durationOrSpeed == 0 ? 0 : _distance / durationOrSpeed;
  } else {
    duration = durationFor(_distance, durationOrSpeed);
    _speed = durationOrSpeed;
  }
  start();
  return this;
}

double QuadPath::getCurveLength(const math::FlxPoint& start, const math::FlxPoint& control,
                                const math::FlxPoint& finish) {
  return QuadMotion::curveLength(start->x, start->y, control->x, control->y, finish->x, finish->y);
}

void QuadPath::updatePath() {
  // Neighbouring curves share an end point, so n curves take 2n + 1 points: 5 points make curves
  // 0-1-2 and 2-3-4.
  if (_points.size() < 3 || _points.size() % 2 == 0)
    throw runtime::Error("A QuadPath must have at least 3 points to operate and number of points must be a odd.");
  if (!_updateCurve) return;
  _updateCurve = false;
  _distance = 0;
  _numSegs = static_cast<int32_t>((_points.size() - 1) / 2);
  _curveD.assign(_numSegs, 0);
  for (int32_t i = 0; i < _numSegs; ++i) {
    _curveD[i] = getCurveLength(_points[2 * i], _points[2 * i + 1], _points[2 * i + 2]);
    _distance += _curveD[i];
  }
  _curveT.assign(_numSegs, 0);
  double sum = 0;
  for (int32_t i = 0; i < _numSegs; ++i) {
    sum += _curveD[i];
    // A chain of length 0 has every segment end at the start.
    _curveT[i] = _distance > 0 ? sum / _distance : 0;
  }
  // Set outright, so rounding in the sum cannot leave the chain ending just short of 1.
  _curveT[_numSegs - 1] = 1;
  // With the leading 0, curve i spans _curveT[i] to _curveT[i + 1]. Lengths 30 and 10 give 0,
  // 0.75, 1.
  _curveT.insert(_curveT.begin(), 0);
}

FlxTween* QuadPath::start() {
  // Relies on _numSegs from updatePath(); before that has run the index is 0.
  _index = backward && _numSegs > 0 ? _numSegs - 1 : 0;
  return FlxTween::start();
}

void QuadPath::update(double elapsed) {
  Motion::update(elapsed);
  // Before updatePath() has built the table there is no curve to read.
  if (_numSegs < 1 || _curveT.size() < static_cast<size_t>(_numSegs) + 1) return;
  double from, to;
  int32_t i;
  if (!backward) {
    while (_index < _numSegs - 1 && scale > _curveT[_index + 1]) ++_index;
    // _index stops at _numSegs - 1, which keeps the _index + 1 entry and point 2 * i + 2 within
    // their lists.
    from = _curveT[_index];
    to = _curveT[_index + 1];
    i = _index;
    _a = _points[2 * i];
    _b = _points[2 * i + 1];
    _c = _points[2 * i + 2];
  } else {
    while (_index > 0 && scale < _curveT[_index]) --_index;
    // The bounds and the end points are both swapped, so f still grows from 0 to 1. With fractions
    // 0, 0.75, 1 and scale 0.875, f is (0.875 - 1) / (0.75 - 1) = 0.5.
    from = _curveT[_index + 1];
    to = _curveT[_index];
    i = _index;
    _a = _points[2 * i + 2];
    _b = _points[2 * i + 1];
    _c = _points[2 * i];
  }
  // f serves as the curve parameter, so arc length settles when each curve begins and ends, not
  // the pace inside it.
  double f = to != from ? (scale - from) / (to - from) : 0;
  double u = 1 - f;
  x = _a->x * u * u + 2 * _b->x * u * f + _c->x * f * f;
  y = _a->y * u * u + 2 * _b->y * u * f + _c->y * f * f;
  // Sends the position just computed; the call inside Motion::update() sent the one from before.
  postUpdate();
}

void QuadPath::destroy() {
  Motion::destroy();
  for (auto& point : _points) point->put();
  _points.clear();
  // These may refer to points just handed back with put(), so they are dropped as well.
  _a = _b = _c = math::FlxPoint();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<QuadPath>("flixel.tweens.motion.QuadPath", "flixel.tweens.motion.Motion")
      .constructor<runtime::Dynamic, FlxTweenManager*>()
      .field("_points", &QuadPath::_points)
      .field("_distance", &QuadPath::_distance)
      .field("_speed", &QuadPath::_speed)
      .field("_index", &QuadPath::_index)
      .field("_numSegs", &QuadPath::_numSegs)
      .field("_updateCurve", &QuadPath::_updateCurve)
      .field("_curveD", &QuadPath::_curveD)
      .field("_curveT", &QuadPath::_curveT)
      .method("addPoint", &QuadPath::addPoint, {runtime::Dynamic(0), runtime::Dynamic(0)})
      .method("getPoint", &QuadPath::getPoint, {runtime::Dynamic(0)})
      .method("setMotion", &QuadPath::setMotion, {runtime::Dynamic(true)})
      .method("updatePath", &QuadPath::updatePath)
      .method("getCurveLength", &QuadPath::getCurveLength)
      .method("start", &QuadPath::start)
      .method("update", &QuadPath::update)
      .method("destroy", &QuadPath::destroy);
}

}  // namespace flixel::tweens::motion
