#pragma once
// Red and blue read from the pixel moved towards and away from the centre
// by `aberrationAmount` times the cube of the distance; always opaque.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class Abberation : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(Abberation)
 public:
  static const std::string& fragmentSource();

  void construct(double amount = 0);
  void setChrom(double amount = 0.1);

  runtime::Ref<platform::display::ShaderParameter> aberrationAmount;
};

}  // namespace tempra::objects::shader
