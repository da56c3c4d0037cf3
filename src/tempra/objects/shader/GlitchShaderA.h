#pragma once
// A posterised smear: three reads from quantised, colour-driven offsets,
// each posterised with its channels reordered, mixed over a shifted read by
// the square of `amount` (`GlitchAmount`). `iResolution` and `iTime` are
// for scripts to set; a zero resolution counts as the texture's size.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class GlitchShaderA : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(GlitchShaderA)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  // Element 0 of `GlitchAmount`, 0 while it has none.
  double get_amount() const;
  double set_amount(double value);

  Param iResolution;
  Param GlitchAmount;
  Param iTime;
};

}  // namespace tempra::objects::shader
