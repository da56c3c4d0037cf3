/*
 * Makes a Tiltshift shader and writes its two parameters once; it has nothing to advance per
 * frame.
 */
#include "tempra/objects/shader/TiltshiftEffect.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void TiltshiftEffect::construct(double bluramount, double center) {
  shader = runtime::make<Tiltshift>();
  // The default 0 puts all nine samples on one point, so nothing is blurred, whereas the shader's
  // source declares 1.0.
  writeSingle(shader->bluramount.get(), runtime::Dynamic(bluramount));
  writeSingle(shader->center.get(), runtime::Dynamic(center));
}

RUNTIME_REGISTER() {
  using S = TiltshiftEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.TiltshiftEffect", "tempra.objects.shader.Effect")
      .constructor<double, double>({0.0, 0.0})
      .field("shader", &S::shader);
}

}  // namespace tempra::objects::shader
