#pragma once
// A sprite drawn with a shear: skew angles along X and Y in degrees, applied
// after scaling and rotation. With `matrixExposed` it is drawn with
// `transformMatrix` instead of its own rotation and skew.

#include "flixel/FlxSprite.h"

namespace flixel::addons::effects {

class FlxSkewedSprite : public FlxSprite {
  RUNTIME_OBJECT(FlxSkewedSprite)
 public:
  FlxSkewedSprite();
  ~FlxSkewedSprite() override;
  void construct(double x = 0, double y = 0, const runtime::Dynamic& simpleGraphic = {});
  void destroy() override;
  void drawComplex(FlxCamera* camera) override;
  bool isSimpleRender(FlxCamera* camera = nullptr) override;

  void updateSkewMatrix();

  math::FlxPoint skew;
  runtime::Ref<math::FlxMatrix> transformMatrix;
  bool matrixExposed = false;
  runtime::Ref<math::FlxMatrix> _skewMatrix;
};

}  // namespace flixel::addons::effects
