/*
 * Builds a bloom shader and writes its two settings over the initial values in the shader source;
 * with both arguments left at 0 the glow is multiplied by 0 and the picture stays as it was.
 */
#include "tempra/objects/shader/BloomEffect.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void BloomEffect::construct(double blurSize, double intensity) {
  shader = runtime::make<BloomShader>();
  writeSingle(shader->blurSize.get(), runtime::Dynamic(blurSize));
  writeSingle(shader->intensity.get(), runtime::Dynamic(intensity));
}

RUNTIME_REGISTER() {
  using S = BloomEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.BloomEffect", "tempra.objects.shader.Effect")
      .constructor<double, double>({0.0, 0.0})
      .field("shader", &S::shader);
}

}  // namespace tempra::objects::shader
