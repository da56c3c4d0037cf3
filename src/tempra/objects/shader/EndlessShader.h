#pragma once
// The picture tiled without end, bulged like a lens and scrolling
// diagonally: one turn sideways every 5 / `speed` units of `time` and one
// upwards every 12 / `speed`.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class EndlessShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(EndlessShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param time;
  Param speed;
};

}  // namespace tempra::objects::shader
