#pragma once
// Drives a WiggleShader: the pattern, speed, frequency and amplitude are
// stored and, once set, mirrored into its uniforms; `update` advances its
// time. Until a setter runs the uniforms stay unwritten and draw as zero:
// the DREAMY pattern without motion.

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "tempra/objects/shader/WiggleEffectType.h"
#include "tempra/objects/shader/WiggleShader.h"

namespace tempra::objects::shader {

class WiggleEffect : public runtime::Object {
  RUNTIME_OBJECT(WiggleEffect)
 public:
  void construct();

  void update(double elapsed);
  // The time, in seconds.
  void setValue(double value);
  // Writes the value's position among the pattern names, -1 for anything
  // that is not one of them.
  runtime::Dynamic set_effectType(runtime::Dynamic value);
  double set_waveSpeed(double value);
  double set_waveFrequency(double value);
  double set_waveAmplitude(double value);

  runtime::Ref<WiggleShader> shader;
  runtime::Dynamic effectType;
  double waveSpeed = 0;
  double waveFrequency = 0;
  double waveAmplitude = 0;
};

}  // namespace tempra::objects::shader
