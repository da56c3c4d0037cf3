#pragma once
// The wave patterns of WiggleShader, in the order of the index it reads.

namespace tempra::objects::shader {

enum class WiggleEffectType { DREAMY, WAVY, HEAT_WAVE_HORIZONTAL, HEAT_WAVE_VERTICAL, FLAG };

}  // namespace tempra::objects::shader
