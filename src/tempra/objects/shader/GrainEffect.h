#pragma once
// Drives a Grain: size, luminance response and alpha lock given once, the
// time started at a random point so that grains made together do not move
// in step, and advanced by `update`.

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/Grain.h"

namespace tempra::objects::shader {

class GrainEffect : public Effect {
  RUNTIME_OBJECT(GrainEffect)
 public:
  void construct(double grainsize = 0, double lumamount = 0, bool lockAlpha = false);
  void update(double elapsed);

  runtime::Ref<Grain> shader;
};

}  // namespace tempra::objects::shader
