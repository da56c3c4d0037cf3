#pragma once
// A tilt-shift blur whose amount and centre are given once.

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/Tiltshift.h"

namespace tempra::objects::shader {

class TiltshiftEffect : public Effect {
  RUNTIME_OBJECT(TiltshiftEffect)
 public:
  void construct(double bluramount = 0, double center = 0);

  runtime::Ref<Tiltshift> shader;
};

}  // namespace tempra::objects::shader
