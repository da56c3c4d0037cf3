#pragma once
// A cross of nine weighted samples each way, `blurSize` apart (texture
// units), added `intensity` times over the pixel.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class BloomShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(BloomShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param intensity;
  Param blurSize;
};

}  // namespace tempra::objects::shader
