#pragma once
// Inverts all four channels of the plain texture.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class InvertShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(InvertShader)
 public:
  static const std::string& fragmentSource();

  void construct();
};

}  // namespace tempra::objects::shader
