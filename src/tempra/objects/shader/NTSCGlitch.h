#pragma once
// Wobbling tape lines: each row moved sideways by layered value noise
// (`glitchAmount` scales the fine layer), dim grey past the side edges and
// a faint rolling brightening. Carries its own time, so it needs no
// wrapper; `resolution` holds the game size at creation for scripts.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"
#include "runtime/Dynamic.h"

namespace tempra::objects::shader {

class NTSCGlitch : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(NTSCGlitch)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct(double glitchAmount = 2);
  void update(double elapsed);
  void setGlitch(double amount);

  Param time;
  Param resolution;
  Param glitchAmount;
};

}  // namespace tempra::objects::shader
