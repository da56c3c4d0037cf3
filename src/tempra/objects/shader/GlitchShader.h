#pragma once
// Each texel read from a point pushed along two sines whose amplitude grows
// with the distance from the left and top edges, which garbles the
// picture; the wrapper GlitchEffect drives it.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class GlitchShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(GlitchShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param uTime;
  Param uSpeed;
  Param uFrequency;
  Param uWaveAmplitude;
};

}  // namespace tempra::objects::shader
