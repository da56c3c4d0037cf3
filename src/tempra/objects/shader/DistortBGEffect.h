#pragma once
// Drives a DistortBGShader: speed, frequency and amplitude stored and mirrored
// into its uniforms, time advanced by `update`.

#include "tempra/objects/shader/DistortBGShader.h"
#include "tempra/objects/shader/Effect.h"

namespace tempra::objects::shader {

class DistortBGEffect : public Effect {
  RUNTIME_OBJECT(DistortBGEffect)
 public:
  void construct(double waveSpeed = 0, double waveFrequency = 0, double waveAmplitude = 0);
  void update(double elapsed);
  double set_waveSpeed(double value);
  double set_waveFrequency(double value);
  double set_waveAmplitude(double value);

  runtime::Ref<DistortBGShader> shader;
  double waveSpeed = 0;
  double waveFrequency = 0;
  double waveAmplitude = 0;
};

}  // namespace tempra::objects::shader
