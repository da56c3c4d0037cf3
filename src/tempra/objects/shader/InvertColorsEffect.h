#pragma once
// Inverts the colours of whatever draws with its `shader`; the
// constructor's flag changes nothing.

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/InvertShader.h"

namespace tempra::objects::shader {

class InvertColorsEffect : public Effect {
  RUNTIME_OBJECT(InvertColorsEffect)
 public:
  void construct(bool value = false);

  runtime::Ref<InvertShader> shader;
};

}  // namespace tempra::objects::shader
