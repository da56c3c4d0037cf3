/*
 * Drives a GlitchShader from three wave settings and a running clock. The settings are kept twice,
 * as fields for reading and as uniforms for drawing, and the setters keep the two in step. The
 * clock lives only in `uTime`, which `update` advances.
 */
#include "tempra/objects/shader/GlitchEffect.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void GlitchEffect::construct(double speed, double frequency, double amplitude) {
  waveSpeed = waveFrequency = waveAmplitude = 0;
  shader = runtime::make<GlitchShader>();
  // Gives `uTime` the element that `update` reads and adds to.
  writeSingle(shader->uTime.get(), runtime::Dynamic(0.0));
  set_waveSpeed(speed);
  set_waveFrequency(frequency);
  set_waveAmplitude(amplitude);
}

// Adds to the stored time, so after two calls with 0.5 it is 1; a script's write to `uTime` moves
// the animation.
void GlitchEffect::update(double elapsed) {
  writeElement(shader->uTime.get(), 0, runtime::Dynamic(readElement(shader->uTime.get(), 0) + elapsed));
}

// The shader multiplies speed by total time, so a change makes the waves jump: at time 10, going
// from 2 to 3 moves the phase from 20 to 30.
double GlitchEffect::set_waveSpeed(double value) {
  waveSpeed = value;
  writeSingle(shader->uSpeed.get(), runtime::Dynamic(value));
  return value;
}

double GlitchEffect::set_waveFrequency(double value) {
  waveFrequency = value;
  writeSingle(shader->uFrequency.get(), runtime::Dynamic(value));
  return value;
}

// At 0, the default, both offsets vanish and the picture is undistorted.
double GlitchEffect::set_waveAmplitude(double value) {
  waveAmplitude = value;
  writeSingle(shader->uWaveAmplitude.get(), runtime::Dynamic(value));
  return value;
}

RUNTIME_REGISTER() {
  using S = GlitchEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.GlitchEffect", "tempra.objects.shader.Effect")
      .constructor<double, double, double>({0.0, 0.0, 0.0})
      .field("shader", &S::shader)
      .method("update", &S::update)
      .field("waveSpeed", &S::waveSpeed)
      .setter("waveSpeed", &S::set_waveSpeed)
      .field("waveFrequency", &S::waveFrequency)
      .setter("waveFrequency", &S::set_waveFrequency)
      .field("waveAmplitude", &S::waveAmplitude)
      .setter("waveAmplitude", &S::set_waveAmplitude)
      .method("set_waveSpeed", &S::set_waveSpeed)
      .method("set_waveFrequency", &S::set_waveFrequency)
      .method("set_waveAmplitude", &S::set_waveAmplitude);
}

}  // namespace tempra::objects::shader
