/*
 * Registers the pattern names with the runtime; their order must match the enum, because
 * WiggleEffect sends a name's position to the shader.
 */
#include "tempra/objects/shader/WiggleEffectType.h"

#include "runtime/Bind.h"

namespace tempra::objects::shader {

RUNTIME_REGISTER() {
  runtime::defineEnum<WiggleEffectType>("tempra.objects.shader.WiggleEffectType",
                                        {"DREAMY", "WAVY", "HEAT_WAVE_HORIZONTAL", "HEAT_WAVE_VERTICAL", "FLAG"});
}

}  // namespace tempra::objects::shader
