#pragma once
// Moves an object through straight segments between points, at a constant
// speed along the whole path: the eased progress is read as the fraction
// of the path's length already travelled.

#include <vector>

#include "flixel/math/FlxPoint.h"
#include "flixel/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

class LinearPath : public Motion {
  RUNTIME_OBJECT(LinearPath)
 public:
  using Motion::construct;

  LinearPath* addPoint(double x = 0, double y = 0);
  // Wraps round the point count; a negative index gives no point.
  math::FlxPoint getPoint(int32_t index = 0);
  LinearPath* setMotion(double durationOrSpeed, bool useDuration = true);
  void updatePath();
  FlxTween* start() override;
  void update(double elapsed) override;
  void destroy() override;

  double get_distance() const { return distance; }

  double distance = 0;
  std::vector<math::FlxPoint> points;
  std::vector<double> _pointD{0};
  std::vector<double> _pointT{0};
  double _speed = 0;
  int32_t _index = 0;
  math::FlxPoint _last, _prevPoint, _nextPoint;
};

}  // namespace flixel::tweens::motion
