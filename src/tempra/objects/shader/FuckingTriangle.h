#pragma once
// The picture mapped onto a small square pyramid (base 1 by 1, apex one
// unit up), rotated by `rotX` and `rotY` degrees and rasterised per
// fragment in front of a sky-blue background; the fragment's place in the
// window over the texture size gives its view position.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class FuckingTriangle : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(FuckingTriangle)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param rotX;
  Param rotY;
};

}  // namespace tempra::objects::shader
