#pragma once
// Moves an object along a quadratic curve through one control point.

#include "flixel/tweens/motion/Motion.h"

namespace flixel::tweens::motion {

class QuadMotion : public Motion {
  RUNTIME_OBJECT(QuadMotion)
 public:
  using Motion::construct;

  // Arc length of the quadratic curve from start through control to finish.
  static double curveLength(double sx, double sy, double cx, double cy, double fx, double fy);

  QuadMotion* setMotion(double fromX, double fromY, double controlX, double controlY, double toX, double toY,
                        double durationOrSpeed, bool useDuration = true);
  void update(double elapsed) override;
  // From the current position, recomputed on every read.
  double get_distance() const;

  double _fromX = 0, _fromY = 0, _toX = 0, _toY = 0, _controlX = 0, _controlY = 0;
  double _distance = -1;
};

}  // namespace flixel::tweens::motion
