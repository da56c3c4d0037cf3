#pragma once
// Keys out pure green: pixels near it in HSV become transparent, pixels
// far from it keep their colour, opaque.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class GreenScreenShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(GreenScreenShader)
 public:
  static const std::string& fragmentSource();

  void construct();
};

}  // namespace tempra::objects::shader
