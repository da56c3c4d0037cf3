#pragma once
// A shaking colour split with moving bands, white noise and blocks of the
// picture torn sideways, strong at the start of every 3 seconds of `iTime`
// and calm in the second half of each. `iTime`, `enabled` and
// `iResolution` are for scripts to set (`enabled` changes nothing); a zero
// resolution counts as the texture's size.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class DistortGlitchShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(DistortGlitchShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param iTime;
  Param enabled;
  Param iResolution;
};

}  // namespace tempra::objects::shader
