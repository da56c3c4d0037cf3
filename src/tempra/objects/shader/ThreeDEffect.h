#pragma once
// A ThreeDShader whose rotations and depth are given once.

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/ThreeDShader.h"

namespace tempra::objects::shader {

class ThreeDEffect : public Effect {
  RUNTIME_OBJECT(ThreeDEffect)
 public:
  void construct(double xrotation = 0, double yrotation = 0, double zrotation = 0, double depth = 0);

  runtime::Ref<ThreeDShader> shader;
};

}  // namespace tempra::objects::shader
