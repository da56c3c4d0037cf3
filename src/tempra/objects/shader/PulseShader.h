#pragma once
// Bends the colour channels through sines of time once `uampmul` is above
// 0; `uEnabled` is declared for scripts and read by nothing.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class PulseShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(PulseShader)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct();

  Param uampmul;
  Param uTime;
  Param uSpeed;
  Param uFrequency;
  Param uEnabled;
  Param uWaveAmplitude;
};

}  // namespace tempra::objects::shader
