#pragma once
// Moves the texture coordinate along a sine of time in one of the wave
// patterns of WiggleEffectType (`effectType` holds its index); amplitude in
// texture-coordinate units.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class WiggleShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(WiggleShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param uTime;
  Param effectType;
  Param uSpeed;
  Param uFrequency;
  Param uWaveAmplitude;
};

}  // namespace tempra::objects::shader
