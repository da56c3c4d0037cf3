#pragma once
// Moves an object through a chain of quadratic curves (every second point
// is a control point) at a constant speed along the chain's arc length.

#include <vector>

#include "flixel/math/FlxPoint.h"
#include "flixel/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

class QuadPath : public Motion {
  RUNTIME_OBJECT(QuadPath)
 public:
  using Motion::construct;

  QuadPath* addPoint(double x = 0, double y = 0);
  // Wraps round the point count; a negative index gives no point.
  math::FlxPoint getPoint(int32_t index = 0);
  QuadPath* setMotion(double durationOrSpeed, bool useDuration = true);
  void updatePath();
  double getCurveLength(const math::FlxPoint& start, const math::FlxPoint& control, const math::FlxPoint& finish);
  FlxTween* start() override;
  void update(double elapsed) override;
  void destroy() override;

  std::vector<math::FlxPoint> _points;
  double _distance = 0;
  double _speed = 0;
  int32_t _index = 0;
  int32_t _numSegs = 0;
  bool _updateCurve = true;
  std::vector<double> _curveD;
  std::vector<double> _curveT;
  math::FlxPoint _a, _b, _c;
};

}  // namespace flixel::tweens::motion
