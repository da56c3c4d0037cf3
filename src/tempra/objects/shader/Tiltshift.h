#pragma once
// Blurs towards the top and bottom edges: none on the line `center` puts
// in the middle, a 3 x 3 average whose spread grows with `bluramount`.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class Tiltshift : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(Tiltshift)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param bluramount;
  Param center;
};

}  // namespace tempra::objects::shader
