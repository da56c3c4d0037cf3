#pragma once
// The engine's 2D affine matrix: the platform matrix plus quarter-turn and
// trigonometric rotations and point transforms, used to place rotated and
// flipped frames. The quarter turns are exact (no trigonometry).

#include "platform/geom/Matrix.h"
#include "runtime/Object.h"

namespace flixel::math {

class FlxMatrix : public runtime::Object, public platform::geom::Matrix {
  RUNTIME_OBJECT(FlxMatrix)
 public:
  void construct(double a = 1, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0);

  FlxMatrix* rotateWithTrig(double cos, double sin);
  FlxMatrix* rotateBy180();
  FlxMatrix* rotateByPositive90();
  FlxMatrix* rotateByNegative90();
  double transformX(double px, double py) const { return px * a + py * c + tx; }
  double transformY(double px, double py) const { return px * b + py * d + ty; }
};

}  // namespace flixel::math
