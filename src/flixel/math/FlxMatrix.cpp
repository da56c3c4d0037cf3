/*
 * Rotates a 2D affine matrix in place and registers the class with the runtime. Every rotation
 * also turns the translation, so it acts after the transform already held, and returns the same
 * matrix for chaining.
 */
#include "flixel/math/FlxMatrix.h"

#include "runtime/Bind.h"

namespace flixel::math {

void FlxMatrix::construct(double a_, double b_, double c_, double d_, double tx_, double ty_) {
  setTo(a_, b_, c_, d_, tx_, ty_);
}

FlxMatrix* FlxMatrix::rotateWithTrig(double cos, double sin) {
  // All six results are worked out before setTo runs, so each product reads the old fields;
  // assigning them one by one would feed the new a into the formula for b.
  setTo(a * cos - b * sin, a * sin + b * cos, c * cos - d * sin, c * sin + d * cos, tx * cos - ty * sin,
        tx * sin + ty * cos);
  return this;
}

FlxMatrix* FlxMatrix::rotateBy180() {
  setTo(-a, -b, -c, -d, -tx, -ty);
  return this;
}

FlxMatrix* FlxMatrix::rotateByPositive90() {
  // The rotateWithTrig formulas with cos 0 and sin 1: starting from the identity, the point (1, 0)
  // lands on (0, 1).
  setTo(-b, a, -d, c, -ty, tx);
  return this;
}

FlxMatrix* FlxMatrix::rotateByNegative90() {
  setTo(b, -a, d, -c, ty, -tx);
  return this;
}

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  using M = FlxMatrix;
  using Base = platform::geom::Matrix;
  runtime::ClassBuilder<M>("flixel.math.FlxMatrix")
      .constructor<double, double, double, double, double, double>(
          {Dynamic(1), Dynamic(0), Dynamic(0), Dynamic(1), Dynamic(0), Dynamic(0)})
      .field("a", &Base::a)
      .field("b", &Base::b)
      .field("c", &Base::c)
      .field("d", &Base::d)
      .field("tx", &Base::tx)
      .field("ty", &Base::ty)
      .method("rotateWithTrig", &M::rotateWithTrig)
      .method("rotateBy180", &M::rotateBy180)
      .method("rotateByPositive90", &M::rotateByPositive90)
      .method("rotateByNegative90", &M::rotateByNegative90)
      .method("transformX", &M::transformX)
      .method("transformY", &M::transformY);
}

}  // namespace flixel::math
