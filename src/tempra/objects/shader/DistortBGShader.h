#pragma once
// The texture with the alpha of a copy pushed along two sines added to its
// own: where the displaced shape covers transparent texels it shows black,
// a dark outline that follows the waves. The wrapper DistortBGEffect drives
// it.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class DistortBGShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(DistortBGShader)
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
