/*
 * Makes a ScanlineShader and writes its one switch; later changes go straight to the parameter on
 * `shader`.
 */
#include "tempra/objects/shader/ScanlineEffect.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void ScanlineEffect::construct(bool lockAlpha) {
  shader = runtime::make<ScanlineShader>();
  // Needs the shader made above, whose construction fills in the parameter.
  writeSingle(shader->lockAlpha.get(), runtime::Dynamic(lockAlpha));
}

RUNTIME_REGISTER() {
  using S = ScanlineEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.ScanlineEffect", "tempra.objects.shader.Effect")
      .constructor<bool>({false})
      .field("shader", &S::shader);
}

}  // namespace tempra::objects::shader
