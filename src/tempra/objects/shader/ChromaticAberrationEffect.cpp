/*
 * Creates the shader and sets its three channel offsets from one number, with green held at 0 as
 * the fixed middle; the constructor goes through the same setter as later changes.
 */
#include "tempra/objects/shader/ChromaticAberrationEffect.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void ChromaticAberrationEffect::construct(double offset) {
  shader = runtime::make<ChromaticAberrationShader>();
  setChrome(offset);
}

void ChromaticAberrationEffect::setChrome(double offset) {
  // Each call replaces the offsets rather than adding to them: 0.01 gives red 0.01 and blue -0.01.
  writeSingle(shader->rOffset.get(), runtime::Dynamic(offset));
  writeSingle(shader->gOffset.get(), runtime::Dynamic(0.0));
  writeSingle(shader->bOffset.get(), runtime::Dynamic(-offset));
}

RUNTIME_REGISTER() {
  using S = ChromaticAberrationEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.ChromaticAberrationEffect", "tempra.objects.shader.Effect")
      .constructor<double>({0.0})
      .method("setChrome", &S::setChrome)
      .field("shader", &S::shader);
}

}  // namespace tempra::objects::shader
