#pragma once
// The three colour channels read sideways apart, red from `rOffset`, green
// from `gOffset`, blue from `bOffset` to the left (texture units); opaque
// unless `lockAlpha`. The grain uniforms are declared for scripts but
// change nothing: the channel reads replace the whole colour.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class GrainChromaFuckingNightmareShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(GrainChromaFuckingNightmareShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param rOffset;
  Param gOffset;
  Param bOffset;
  Param uTime;
  Param coloramount;
  Param grainsize;
  Param lumamount;
  Param lockAlpha;
};

}  // namespace tempra::objects::shader
