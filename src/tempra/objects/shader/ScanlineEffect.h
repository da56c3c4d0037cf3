#pragma once
// A ScanlineShader whose alpha lock is given once.

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/ScanlineShader.h"

namespace tempra::objects::shader {

class ScanlineEffect : public Effect {
  RUNTIME_OBJECT(ScanlineEffect)
 public:
  void construct(bool lockAlpha = false);

  runtime::Ref<ScanlineShader> shader;
};

}  // namespace tempra::objects::shader
