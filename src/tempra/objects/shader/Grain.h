#pragma once
// Animated film grain: gradient noise on a grid rotated with `uTime`,
// `grainsize` texels per grain, added to the picture less where its
// luminance (times `lumamount`) is very dark or bright; opaque unless
// `lockAlpha`. `coloramount` is declared for scripts; no coloured grain is
// drawn.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class Grain : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(Grain)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param uTime;
  Param coloramount;
  Param grainsize;
  Param lumamount;
  Param lockAlpha;
};

}  // namespace tempra::objects::shader
