#pragma once
// Each colour channel read from the texture moved sideways by its own
// offset (texture units); alpha from the pixel itself.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class ChromaticAberrationShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(ChromaticAberrationShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param rOffset;
  Param gOffset;
  Param bOffset;
};

}  // namespace tempra::objects::shader
