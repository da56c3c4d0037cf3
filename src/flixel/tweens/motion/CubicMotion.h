#pragma once
// Moves an object along a cubic curve with two control points.

#include "flixel/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

class CubicMotion : public Motion {
  RUNTIME_OBJECT(CubicMotion)
 public:
  using Motion::construct;

  CubicMotion* setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY, double toX,
                         double toY, double duration);
  void update(double elapsed) override;

  double _fromX = 0, _fromY = 0, _toX = 0, _toY = 0, _aX = 0, _aY = 0, _bX = 0, _bY = 0;
};

}  // namespace flixel::tweens::motion
