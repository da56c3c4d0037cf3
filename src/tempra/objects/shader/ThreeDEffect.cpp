/*
 * Makes a ThreeDShader and writes its rotations and depth once; later changes go to the parameters
 * on `shader`.
 */
#include "tempra/objects/shader/ThreeDEffect.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

// The angles are radians. At the default depth of 0 the plane passes through the eye, and each
// fragment samples the middle of the picture.
void ThreeDEffect::construct(double xrotation, double yrotation, double zrotation, double depth) {
  shader = runtime::make<ThreeDShader>();
  writeSingle(shader->xrot.get(), runtime::Dynamic(xrotation));
  writeSingle(shader->yrot.get(), runtime::Dynamic(yrotation));
  writeSingle(shader->zrot.get(), runtime::Dynamic(zrotation));
  writeSingle(shader->dept.get(), runtime::Dynamic(depth));
}

RUNTIME_REGISTER() {
  using S = ThreeDEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.ThreeDEffect", "tempra.objects.shader.Effect")
      .constructor<double, double, double, double>({0.0, 0.0, 0.0, 0.0})
      .field("shader", &S::shader);
}

}  // namespace tempra::objects::shader
