#pragma once
// Drives a GrainChromaFuckingNightmareShader like GrainEffect drives a
// Grain; `setChrome` splits red and blue sideways. Until then every channel
// is read in place.

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/GrainChromaFuckingNightmareShader.h"

namespace tempra::objects::shader {

class GrainChromaFuckingNightmare : public Effect {
  RUNTIME_OBJECT(GrainChromaFuckingNightmare)
 public:
  void construct(double grainsize = 0, double lumamount = 0, bool lockAlpha = false);
  void update(double elapsed);
  // Red from `amount` to the left, blue from `amount` to the right.
  void setChrome(double amount);

  runtime::Ref<GrainChromaFuckingNightmareShader> shader;
};

}  // namespace tempra::objects::shader
