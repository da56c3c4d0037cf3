#pragma once
// An old tube: a fish-eye bend with a rounded-rectangle vignette, rows
// jolted sideways by line interference that changes with `uFrame` (seconds,
// despite its name), and 264 scan lines darkened by `uScanlineEffect`
// (0 none, 1 full). Carries its own time, so it needs no wrapper.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class NTSCSFilter : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(NTSCSFilter)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();

  void construct(double scanlineEffect = 1);
  void update(double elapsed);

  Param uFrame;
  Param uScanlineEffect;
};

}  // namespace tempra::objects::shader
