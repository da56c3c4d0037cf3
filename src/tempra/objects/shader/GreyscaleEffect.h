#pragma once
// Greys whatever draws with its `shader`.

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/GreyscaleShader.h"

namespace tempra::objects::shader {

class GreyscaleEffect : public Effect {
  RUNTIME_OBJECT(GreyscaleEffect)
 public:
  void construct();

  runtime::Ref<GreyscaleShader> shader;
};

}  // namespace tempra::objects::shader
