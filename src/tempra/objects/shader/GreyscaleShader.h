#pragma once
// The plain texture in grey by luma weights, alpha kept.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class GreyscaleShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(GreyscaleShader)
 public:
  static const std::string& fragmentSource();

  void construct();
};

}  // namespace tempra::objects::shader
