#pragma once
// An EndlessShader whose speed is given once; the caller sets the time
// itself, absolute, with `setTime`.

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/EndlessShader.h"

namespace tempra::objects::shader {

class EndlessEffect : public Effect {
  RUNTIME_OBJECT(EndlessEffect)
 public:
  void construct(double speed = 1);
  void setTime(double t);

  runtime::Ref<EndlessShader> shader;
};

}  // namespace tempra::objects::shader
