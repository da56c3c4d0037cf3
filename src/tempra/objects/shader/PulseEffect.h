#pragma once
// Drives a PulseShader: speed, frequency and amplitude mirrored into its
// uniforms, time advanced by `update`. `Enabled` is written through but the
// shader does not read it; `uampmul` above 0 (set by scripts) switches the
// effect on.

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/PulseShader.h"

namespace tempra::objects::shader {

class PulseEffect : public Effect {
  RUNTIME_OBJECT(PulseEffect)
 public:
  void construct(double waveSpeed = 0, double waveFrequency = 0, double waveAmplitude = 0);
  void update(double elapsed);
  double set_waveSpeed(double value);
  double set_waveFrequency(double value);
  double set_waveAmplitude(double value);
  bool set_Enabled(bool value);

  double waveSpeed = 0;
  double waveFrequency = 0;
  double waveAmplitude = 0;
  bool Enabled = false;

  runtime::Ref<PulseShader> shader;
};

}  // namespace tempra::objects::shader
