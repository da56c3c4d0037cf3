/*
 * Makes a shader for the effect, writes the speed at construction and passes later times through
 * unchanged, so no time is accumulated here.
 */
#include "tempra/objects/shader/EndlessEffect.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void EndlessEffect::construct(double speed) {
  shader = runtime::make<EndlessShader>();
  writeSingle(shader->speed.get(), runtime::Dynamic(speed));
}

// Needs `construct` to have run, as that makes the shader.
void EndlessEffect::setTime(double t) { writeSingle(shader->time.get(), runtime::Dynamic(t)); }

RUNTIME_REGISTER() {
  using S = EndlessEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.EndlessEffect", "tempra.objects.shader.Effect")
      .constructor<double>({1.0})
      .method("setTime", &S::setTime)
      .field("shader", &S::shader);
}

}  // namespace tempra::objects::shader
