#pragma once
// Every even texel row blacked out; with `lockAlpha` the black rows keep
// the texel's alpha, so transparent areas stay transparent.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class ScanlineShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(ScanlineShader)
 public:
  static const std::string& fragmentSource();

  void construct();

  runtime::Ref<platform::display::ShaderParameter> lockAlpha;
};

}  // namespace tempra::objects::shader
