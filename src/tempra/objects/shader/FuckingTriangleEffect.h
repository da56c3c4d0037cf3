#pragma once
// A FuckingTriangle whose two rotations (degrees) are given once.

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/FuckingTriangle.h"

namespace tempra::objects::shader {

class FuckingTriangleEffect : public Effect {
  RUNTIME_OBJECT(FuckingTriangleEffect)
 public:
  void construct(double rotx = 0, double roty = 0);

  runtime::Ref<FuckingTriangle> shader;
};

}  // namespace tempra::objects::shader
