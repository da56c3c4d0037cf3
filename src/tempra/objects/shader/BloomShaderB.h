#pragma once
// A glow of rings of samples in every direction, `Size` texels wide.
// Its constructor sets Size 18, Quality 8, dim 2 and Directions 16;
// a Directions or Quality of 0 or below draws with those counts.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class BloomShaderB : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(BloomShaderB)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param dim;
  Param Directions;
  Param Quality;
  Param Size;
};

}  // namespace tempra::objects::shader
