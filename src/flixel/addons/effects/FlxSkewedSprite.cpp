/*
 * Draws a sprite through a matrix that adds a shear to the usual scale and rotation. drawComplex
 * builds the matrix anew for each draw and has updateSkewMatrix refresh the shear, so a change to
 * skew shows at the next draw. isSimpleRender rules out the simple path whenever it would lose the
 * shear or the exposed matrix.
 */
#include "flixel/addons/effects/FlxSkewedSprite.h"

#include <cmath>
#include <numbers>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxMatrix.h"
#include "runtime/Bind.h"

namespace flixel::addons::effects {

using math::FlxMatrix;
using runtime::Dynamic;

FlxSkewedSprite::FlxSkewedSprite() = default;
FlxSkewedSprite::~FlxSkewedSprite() = default;

void FlxSkewedSprite::construct(double x, double y, const Dynamic& simpleGraphic) {
  _skewMatrix = runtime::make<FlxMatrix>();
  transformMatrix = runtime::make<FlxMatrix>();
  matrixExposed = false;
  skew = math::FlxPoint::get(0, 0);
  FlxSprite::construct(x, y, simpleGraphic);
}

void FlxSkewedSprite::destroy() {
  if (skew) skew->put();
  skew = nullptr;
  _skewMatrix = nullptr;
  transformMatrix = nullptr;
  FlxSprite::destroy();
}

void FlxSkewedSprite::updateSkewMatrix() {
  _skewMatrix->identity();
  if (skew->x != 0 || skew->y != 0) {
    // b shifts y by x, and c shifts x by y. A skew.x of 45 gives c = 1, so a point 10 below the
    // origin moves 10 to the right; towards 90 degrees the factor grows without limit.
    _skewMatrix->b = std::tan(skew->y * std::numbers::pi / 180);
    _skewMatrix->c = std::tan(skew->x * std::numbers::pi / 180);
  }
}

bool FlxSkewedSprite::isSimpleRender(FlxCamera* camera) {
  if (FlxG::renderTile) return false;
  return FlxSprite::isSimpleRender(camera) && skew->x == 0 && skew->y == 0 && !matrixExposed;
}

void FlxSkewedSprite::drawComplex(FlxCamera* camera) {
  if (!_frame) return;
  FlxMatrix& m = *_matrix;
  _frame->prepareMatrix(m, 0, checkFlipX(), checkFlipY());
  // With the origin moved to 0, scale, rotation and shear pivot on it; it is added back with the
  // screen position.
  m.translate(-origin->x, -origin->y);
  m.scale(scale->x, scale->y);
  if (matrixExposed) {
    m.concat(*transformMatrix);
  } else {
    // Baked frames already hold the rotation, so turning them here would rotate twice.
    if (bakedRotationAngle <= 0) {
      updateTrig();
      if (angle != 0) m.rotateWithTrig(_cosAngle, _sinAngle);
    }
    updateSkewMatrix();
    m.concat(*_skewMatrix);
  }
  getScreenPosition(_point, camera)->subtractPoint(offset)->addPoint(origin);
  if (isPixelPerfectRender(camera)) _point->floor();
  m.translate(_point->x, _point->y);
  camera->drawPixels(_frame.get(), framePixels.get(), m, &colorTransform, blend, antialiasing, shader.get());
}

RUNTIME_REGISTER() {
  using S = FlxSkewedSprite;
  runtime::ClassBuilder<S>("flixel.addons.effects.FlxSkewedSprite", "flixel.FlxSprite")
      .constructor<double, double, Dynamic>({Dynamic(0), Dynamic(0), Dynamic()})
      .field("skew", &S::skew)
      .field("transformMatrix", &S::transformMatrix)
      .field("matrixExposed", &S::matrixExposed)
      .field("_skewMatrix", &S::_skewMatrix)
      .method("updateSkewMatrix", &S::updateSkewMatrix);
}

}  // namespace flixel::addons::effects
