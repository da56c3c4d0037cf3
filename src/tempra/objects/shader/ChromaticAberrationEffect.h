#pragma once
// Splits red and blue sideways by `offset`, in opposite directions.

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/ChromaticAberrationShader.h"

namespace tempra::objects::shader {

class ChromaticAberrationEffect : public Effect {
  RUNTIME_OBJECT(ChromaticAberrationEffect)
 public:
  void construct(double offset = 0);
  void setChrome(double offset);

  runtime::Ref<ChromaticAberrationShader> shader;
};

}  // namespace tempra::objects::shader
