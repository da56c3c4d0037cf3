#pragma once
// Grey static subtracted from the picture, its strength swelling with time
// between a floor (0.3 plus `imtoolazytonamethis`) and 0.8, scaled by
// `strengthMulti`; always opaque. Carries its own time, so it needs no
// wrapper.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class TVStatic : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(TVStatic)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();
  void update(double elapsed);

  Param iTime;
  Param strengthMulti;
  Param imtoolazytonamethis;
};

}  // namespace tempra::objects::shader
