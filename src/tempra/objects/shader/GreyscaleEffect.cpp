/*
 * Makes one GreyscaleShader at construction and holds it for users to draw with; there are no
 * settings to write and no time to advance.
 */
#include "tempra/objects/shader/GreyscaleEffect.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void GreyscaleEffect::construct() {
  shader = runtime::make<GreyscaleShader>();
}

RUNTIME_REGISTER() {
  using S = GreyscaleEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.GreyscaleEffect", "tempra.objects.shader.Effect")
      .constructor<>()
      .field("shader", &S::shader);
}

}  // namespace tempra::objects::shader
