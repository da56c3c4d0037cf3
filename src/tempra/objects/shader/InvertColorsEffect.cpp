/*
 * Makes one InvertShader at construction and holds it for users to draw with, whatever the flag
 * says; there is nothing to update afterwards.
 */
#include "tempra/objects/shader/InvertColorsEffect.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void InvertColorsEffect::construct(bool value) {
  shader = runtime::make<InvertShader>();
  (void)value;
}

RUNTIME_REGISTER() {
  using S = InvertColorsEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.InvertColorsEffect", "tempra.objects.shader.Effect")
      .constructor<bool>({false})
      .field("shader", &S::shader);
}

}  // namespace tempra::objects::shader
