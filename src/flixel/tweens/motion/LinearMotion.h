#pragma once
// Moves an object along a straight line, over a duration or at a speed.

#include "flixel/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

class LinearMotion : public Motion {
  RUNTIME_OBJECT(LinearMotion)
 public:
  using Motion::construct;

  LinearMotion* setMotion(double fromX, double fromY, double toX, double toY, double durationOrSpeed,
                          bool useDuration = true);
  void update(double elapsed) override;
  // Computed once, on first read.
  double get_distance();

  double _fromX = 0, _fromY = 0, _moveX = 0, _moveY = 0;
  double _distance = -1;
};

}  // namespace flixel::tweens::motion
