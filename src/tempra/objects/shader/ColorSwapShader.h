#pragma once
// Recolours in the HSV model: `uTime` holds the hue shift (turns), the
// saturation shift and the brightness factor minus one; `flash` blends
// towards white, `daAlpha` scales all four channels and `awesomeOutline`
// rims the shape in white. It carries its own header, whose colour
// multiplier also scales alpha, and a vertex stage in which the per-vertex
// transform replaces the object's.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"
#include "runtime/Slab.h"

namespace tempra::objects::shader {

class ColorSwapShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(ColorSwapShader)
 public:
  RUNTIME_SLAB_ALLOCATION
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();
  static const std::string& vertexSource();

  void construct();

  Param uTime;
  Param daAlpha;
  Param flash;
  Param awesomeOutline;
};

}  // namespace tempra::objects::shader
