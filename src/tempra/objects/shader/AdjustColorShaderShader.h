#pragma once
// Adjusts hue (degrees), saturation and contrast (percent) and brightness
// (steps of 1/255) of the plain texture, then applies the sprite's alpha and
// colour transform. Its constructor gives all four the value 0.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class AdjustColorShaderShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(AdjustColorShaderShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param hue;
  Param saturation;
  Param brightness;
  Param contrast;
};

}  // namespace tempra::objects::shader
