/*
 * Keeps the darkening amount in the shader's uniform itself, with no copy on the C++ side, so a
 * value written straight to the uniform is what the next step starts from.
 */
#include "tempra/objects/shader/BuildingEffect.h"

#include "runtime/Bind.h"
#include "runtime/Trace.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void BuildingEffect::construct() {
  shader = runtime::make<BuildingShader>();
  writeSingle(shader->alphaShit.get(), runtime::Dynamic(0.0));
}

void BuildingEffect::setAlpha(double value) { writeElement(shader->alphaShit.get(), 0, runtime::Dynamic(value)); }

void BuildingEffect::addAlpha(double value) {
  const double current = readElement(shader->alphaShit.get(), 0);
  RUNTIME_TRACE(runtime::Dynamic(current));
  // The sum is not clamped here: steps of 0.2 and then 0.3 from a start of 0 leave 0.5.
  writeElement(shader->alphaShit.get(), 0, runtime::Dynamic(current + value));
}

RUNTIME_REGISTER() {
  using S = BuildingEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.BuildingEffect")
      .constructor<>()
      .field("shader", &S::shader)
      .method("setAlpha", &S::setAlpha)
      .method("addAlpha", &S::addAlpha);
}

}  // namespace tempra::objects::shader
