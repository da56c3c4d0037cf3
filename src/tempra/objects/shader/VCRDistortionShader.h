#pragma once
// A played-back video tape on a curved tube: the picture bent by the tube,
// rolled and wobbled by the tape (`glitchModifier` scales both), its three
// colours read slightly apart with a faint echo and lifted, then toned,
// vignetted and mixed with a little value noise. Outside the tube nothing
// is drawn.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class VCRDistortionShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(VCRDistortionShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param iTime;
  Param vignetteOn;
  Param perspectiveOn;
  Param distortionOn;
  Param scanlinesOn;
  Param vignetteMoving;
  Param glitchModifier;
  Param iResolution;
};

}  // namespace tempra::objects::shader
