#pragma once
// Moves an object once round a circle; a start angle of 90 degrees starts
// above the centre, and `clockwise` sweeps clockwise on screen.

#include "flixel/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

class CircularMotion : public Motion {
  RUNTIME_OBJECT(CircularMotion)
 public:
  using Motion::construct;

  CircularMotion* setMotion(double centerX, double centerY, double radius, double angle, bool clockwise,
                            double durationOrSpeed, bool useDuration = true);
  void update(double elapsed) override;
  double get_circumference() const;

  double angle = 0;
  double _centerX = 0, _centerY = 0, _radius = 0, _angleStart = 0, _angleFinish = 0;
};

}  // namespace flixel::tweens::motion
