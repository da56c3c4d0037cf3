#pragma once
// Darkens every visible pixel by `alphaShit` on all four channels;
// transparent pixels stay.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class BuildingShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(BuildingShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param alphaShit;
};

}  // namespace tempra::objects::shader
