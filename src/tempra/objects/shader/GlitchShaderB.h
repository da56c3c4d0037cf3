#pragma once
// Edge-driven jitter: the picture read from a point pushed along the hue
// and value of its local edges and by blocky noise, then posterised more
// coarsely the larger `amount` (`Amount`); at 0 or below the sprite is
// drawn unchanged. `iResolution` and `iTime` are for scripts to set; a zero
// resolution counts as the texture's size.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class GlitchShaderB : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(GlitchShaderB)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  // Element 0 of `Amount`, 0 while it has none.
  double get_amount() const;
  double set_amount(double value);

  Param iTime;
  Param iResolution;
  Param Amount;
};

}  // namespace tempra::objects::shader
