#include "math/Vector3.h"

#include "runtime/Bind.h"

namespace math {

RUNTIME_REGISTER() {
  const runtime::Dynamic zero(0);
  runtime::ClassBuilder<Vector3>("math.Vector3")
      .constructor<double, double, double>({zero, zero, zero})
      .field("x", &Vector3::x)
      .field("y", &Vector3::y)
      .field("z", &Vector3::z);
}

}  // namespace math
