#pragma once
// A picture sent through a two-phase composite video signal: each row in
// YIQ with its chroma modulated onto a carrier whose phase alternates
// between rows and between draws, cross-talked, demodulated, low-pass
// filtered along the row with 33-tap luma and chroma filters and brought
// back with a CRT gamma; the alpha stays the sprite's own. With
// `uInterlace` other than exactly 1 only the filter and the gamma remain.
//
// Its tables are GLSL 1.20 constant arrays, so both program texts start
// with `topPrefix`, and the frame phase flips before every upload: once per
// batch drawn with the shader.

#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "platform/display/ShaderParameter.h"

namespace tempra::objects::shader {

class FuckVelk : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(FuckVelk)
 public:
  using Param = runtime::Ref<platform::display::ShaderParameter>;
  static const std::string& fragmentSource();
  static const std::string& defaultTopPrefix();
  // The platform's shaders always ask for full precision.
  static const std::string& precisionPrefix();

  void construct();

  bool get_interlace() const;
  bool set_interlace(bool value);

  // What a source is compiled as: `topPrefix`, the precision lines, the
  // source.
  std::string programText(const std::string& source) const;

  void _createGLProgram(const std::string& vertexSource, const std::string& fragmentSource) override;
  void _updateGL() override;

  std::string topPrefix;
  Param uFrame;
  Param uInterlace;
};

}  // namespace tempra::objects::shader
