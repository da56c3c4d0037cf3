#pragma once
// The picture turned by 180 degrees.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"

namespace tempra::objects::shader {

class FlipShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(FlipShader)
 public:
  static const std::string& fragmentSource();

  void construct();
};

}  // namespace tempra::objects::shader
