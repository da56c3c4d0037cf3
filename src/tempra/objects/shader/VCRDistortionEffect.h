#pragma once
// Drives a VCRDistortionShader: the glitch factor and the three switches
// are given once, vignette and scan lines start on, `update` advances the
// tape and re-reads the stage size (a two-element value, which the vec3
// uniform does not take, so the GPU keeps its own).

#include "tempra/objects/shader/Effect.h"
#include "tempra/objects/shader/VCRDistortionShader.h"

namespace tempra::objects::shader {

class VCRDistortionEffect : public Effect {
  RUNTIME_OBJECT(VCRDistortionEffect)
 public:
  void construct(double glitchFactor = 0, bool distortion = true, bool perspectiveOn = true,
                 bool vignetteMoving = true);

  void update(double elapsed);
  void setVignette(bool state);
  void setPerspective(bool state);
  void setDistortion(bool state);
  void setScanlines(bool state);
  void setVignetteMoving(bool state);
  void setGlitchModifier(double modifier);

  runtime::Ref<VCRDistortionShader> shader;

 private:
  void writeStageSize();
};

}  // namespace tempra::objects::shader
