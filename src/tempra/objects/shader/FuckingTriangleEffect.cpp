/*
 * Makes a shader and writes both angles at construction, replacing the -25 and 45 in the shader
 * source; omitted angles count as 0. Later changes go through the public `shader` field or the
 * inherited `setValue`.
 */
#include "tempra/objects/shader/FuckingTriangleEffect.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void FuckingTriangleEffect::construct(double rotx, double roty) {
  shader = runtime::make<FuckingTriangle>();
  writeSingle(shader->rotX.get(), runtime::Dynamic(rotx));
  writeSingle(shader->rotY.get(), runtime::Dynamic(roty));
}

RUNTIME_REGISTER() {
  using S = FuckingTriangleEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.FuckingTriangleEffect", "tempra.objects.shader.Effect")
      .constructor<double, double>({0.0, 0.0})
      .field("shader", &S::shader);
}

}  // namespace tempra::objects::shader
