#include "tempra/objects/shader/GlitchShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

// The amplitudes divide by the coordinates, so the left column and the top
// row, where that is a division by zero, keep their own texel.
const std::string& GlitchShader::fragmentSource() {
  static const std::string s = withHeader(R"(
uniform float uTime;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

void main()
{
  vec2 p = openfl_TextureCoordv;
  if (p.x == 0.0 || p.y == 0.0)
  {
    gl_FragColor = texture2D(bitmap, p);
    return;
  }
  float ox = sin(p.y * uFrequency + uTime * uSpeed) * (uWaveAmplitude / p.x * p.y);
  float oy = sin(p.x * uFrequency - uTime * uSpeed) * (uWaveAmplitude / p.y * p.x);
  gl_FragColor = texture2D(bitmap, p + vec2(ox, oy));
}
)");
  return s;
}

void GlitchShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = GlitchShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.GlitchShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("uTime", &S::uTime)
      .field("uSpeed", &S::uSpeed)
      .field("uFrequency", &S::uFrequency)
      .field("uWaveAmplitude", &S::uWaveAmplitude);
}

}  // namespace tempra::objects::shader
