#pragma once
// A bloom whose blur size and intensity are given once.

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/BloomShader.h"

namespace tempra::objects::shader {

class BloomEffect : public Effect {
  RUNTIME_OBJECT(BloomEffect)
 public:
  void construct(double blurSize = 0, double intensity = 0);

  runtime::Ref<BloomShader> shader;
};

}  // namespace tempra::objects::shader
