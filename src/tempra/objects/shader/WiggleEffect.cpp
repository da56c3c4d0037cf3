/*
 * Keeps each wave setting twice: in a member that can be read back, and in a uniform of the shader
 * this object creates for itself. The setters write both copies, so they have to be used for a
 * change to reach the picture. Time is the exception: it lives only in the shader's `uTime`, which
 * `update` reads, advances and writes back.
 */
#include "tempra/objects/shader/WiggleEffect.h"

#include "runtime/Bind.h"
#include "runtime/Type.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void WiggleEffect::construct() {
  effectType = runtime::toDynamic(WiggleEffectType::DREAMY);
  // These are plain member writes that bypass the setters, so nothing is sent to the shader here.
  waveSpeed = waveFrequency = waveAmplitude = 0;
  shader = runtime::make<WiggleShader>();
  // Gives `uTime` a first element, which `update` then reads and adds to.
  writeSingle(shader->uTime.get(), runtime::Dynamic(0.0));
}

void WiggleEffect::update(double elapsed) {
  writeElement(shader->uTime.get(), 0, runtime::Dynamic(readElement(shader->uTime.get(), 0) + elapsed));
}

void WiggleEffect::setValue(double value) { writeElement(shader->uTime.get(), 0, runtime::Dynamic(value)); }

runtime::Dynamic WiggleEffect::set_effectType(runtime::Dynamic value) {
  effectType = value;
  // An index of -1 matches no branch of the shader's `sineWave`, which then returns the coordinate
  // unchanged: the picture is drawn without a wave.
  int index = -1;
  const runtime::EnumInfo* own = runtime::Type::resolveEnum("tempra.objects.shader.WiggleEffectType");
  // The enum type is compared before the name, so a value of another enum that happens to have a
  // constructor called "WAVY" still gives -1. The real WAVY is found at position 1.
  if (own && runtime::Type::getEnum(value) == own) {
    const std::vector<std::string> names = runtime::Type::getEnumConstructs(own);
    const std::string name = runtime::Type::enumConstructor(value);
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) index = int(i);
  }
  writeSingle(shader->effectType.get(), runtime::Dynamic(index));
  return value;
}

double WiggleEffect::set_waveSpeed(double value) {
  waveSpeed = value;
  writeSingle(shader->uSpeed.get(), runtime::Dynamic(value));
  return value;
}

double WiggleEffect::set_waveFrequency(double value) {
  waveFrequency = value;
  writeSingle(shader->uFrequency.get(), runtime::Dynamic(value));
  return value;
}

double WiggleEffect::set_waveAmplitude(double value) {
  waveAmplitude = value;
  writeSingle(shader->uWaveAmplitude.get(), runtime::Dynamic(value));
  return value;
}

RUNTIME_REGISTER() {
  using S = WiggleEffect;
  // A setter is bound beside each mirrored field, so that assigning it by name goes through the
  // shader write.
  runtime::ClassBuilder<S>("tempra.objects.shader.WiggleEffect")
      .constructor<>()
      .field("shader", &S::shader)
      .method("update", &S::update)
      .method("setValue", &S::setValue)
      .field("effectType", &S::effectType)
      .setter("effectType", &S::set_effectType)
      .field("waveSpeed", &S::waveSpeed)
      .setter("waveSpeed", &S::set_waveSpeed)
      .field("waveFrequency", &S::waveFrequency)
      .setter("waveFrequency", &S::set_waveFrequency)
      .field("waveAmplitude", &S::waveAmplitude)
      .setter("waveAmplitude", &S::set_waveAmplitude)
      .method("set_effectType", &S::set_effectType)
      .method("set_waveSpeed", &S::set_waveSpeed)
      .method("set_waveFrequency", &S::set_waveFrequency)
      .method("set_waveAmplitude", &S::set_waveAmplitude);
}

}  // namespace tempra::objects::shader
