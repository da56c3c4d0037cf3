#pragma once
// Recolours in the HSL model: `hue` shifts in turns (wrapped), `saturation`
// is added and `lightness` scales by one plus itself, both clamped. Its
// constructor gives all three the value 0.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class HSLColorSwapShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(HSLColorSwapShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param hue;
  Param saturation;
  Param lightness;
};

}  // namespace tempra::objects::shader
