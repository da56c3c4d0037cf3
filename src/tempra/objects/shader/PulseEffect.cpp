/*
 * Keeps a PulseShader's uniforms in step with plain number fields that code and scripts can read
 * back. The constructor makes the shader and then goes through the setters, each of which stores
 * its value and writes it on. Time lives in the `uTime` parameter alone, so `update` must be
 * called each frame for the colours to move.
 */
#include "tempra/objects/shader/PulseEffect.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void PulseEffect::construct(double waveSpeed, double waveFrequency, double waveAmplitude) {
  // Made before any setter runs, since each of them writes through this pointer without testing
  // it.
  shader = runtime::make<PulseShader>();
  Enabled = false;
  set_waveSpeed(waveSpeed);
  set_waveFrequency(waveFrequency);
  set_waveAmplitude(waveAmplitude);
  writeSingle(shader->uTime.get(), runtime::Dynamic(0.0));
  // The shader tests this for being above 0, so the picture passes through unchanged until
  // something raises it.
  writeSingle(shader->uampmul.get(), runtime::Dynamic(0.0));
  writeSingle(shader->uEnabled.get(), runtime::Dynamic(false));
}

// Adds to the value held by the uniform itself: 1.5 and an elapsed 0.25 give 1.75. A script that
// writes `uTime` therefore moves the clock, and time runs on even while the effect is off.
void PulseEffect::update(double elapsed) {
  writeElement(shader->uTime.get(), 0, runtime::Dynamic(readElement(shader->uTime.get(), 0) + elapsed));
}

// Assigning the C++ field directly would leave the uniform at its old value, so changes go through
// here; the same holds for the setters below.
double PulseEffect::set_waveSpeed(double value) {
  waveSpeed = value;
  writeSingle(shader->uSpeed.get(), runtime::Dynamic(value));
  return value;
}

double PulseEffect::set_waveFrequency(double value) {
  waveFrequency = value;
  writeSingle(shader->uFrequency.get(), runtime::Dynamic(value));
  return value;
}

double PulseEffect::set_waveAmplitude(double value) {
  waveAmplitude = value;
  writeSingle(shader->uWaveAmplitude.get(), runtime::Dynamic(value));
  return value;
}

bool PulseEffect::set_Enabled(bool value) {
  Enabled = value;
  writeSingle(shader->uEnabled.get(), runtime::Dynamic(value));
  return value;
}

RUNTIME_REGISTER() {
  using S = PulseEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.PulseEffect", "tempra.objects.shader.Effect")
      .constructor<double, double, double>({0.0, 0.0, 0.0})
      .method("update", &S::update)
      .field("waveSpeed", &S::waveSpeed)
      .setter("waveSpeed", &S::set_waveSpeed)
      .field("waveFrequency", &S::waveFrequency)
      .setter("waveFrequency", &S::set_waveFrequency)
      .field("waveAmplitude", &S::waveAmplitude)
      .setter("waveAmplitude", &S::set_waveAmplitude)
      .field("Enabled", &S::Enabled)
      .setter("Enabled", &S::set_Enabled)
      .method("set_waveSpeed", &S::set_waveSpeed)
      .method("set_waveFrequency", &S::set_waveFrequency)
      .method("set_waveAmplitude", &S::set_waveAmplitude)
      .method("set_Enabled", &S::set_Enabled)
      .field("shader", &S::shader);
}

}  // namespace tempra::objects::shader
