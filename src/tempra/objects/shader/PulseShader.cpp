/*
 * Holds the GLSL that pushes red, green and blue towards sines of one another and of time, and
 * builds the shader from it. A texel passes through untouched while `uampmul` is 0 or less, and
 * alpha is never altered.
 */
#include "tempra/objects/shader/PulseShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& PulseShader::fragmentSource() {
  // `m` is how far each channel moves towards its sine: amplitude 0.5 and `uampmul` 0.5 give 0.25,
  // a quarter of the way. Green reads the new red, and blue reads it too, so reordering the three
  // lines changes the colours.
  static const std::string s = withHeader(R"(
uniform float uampmul;
uniform float uTime;
uniform float uSpeed;
uniform float uFrequency;
uniform bool uEnabled;
uniform float uWaveAmplitude;

void main()
{
  vec4 p = texture2D(bitmap, openfl_TextureCoordv);
  if (uampmul > 0.0)
  {
    float m = uWaveAmplitude * uampmul;
    float oX = sin(p.g * uFrequency + uTime * uSpeed);
    float oY = sin(p.r * 2.0 * uFrequency - (uTime / 2.0) * uSpeed);
    float oZ = sin(p.b * uFrequency / 2.0 + (uTime / 3.0) * uSpeed);
    float r = p.r + (sin((p.r / 2.0) * p.g + 5.0 * oX * p.b) - p.r) * m;
    float g = p.g + (sin((p.g / 3.0) * p.b + 2.0 * oZ - r) - p.g) * m;
    float b = p.b + (sin((p.b / 6.0) * (r * oY) - 50.0 * oZ * (p.b * oX)) - p.b) * m;
    p = vec4(r, g, b, p.a);
  }
  gl_FragColor = p;
}
)");
  return s;
}

void PulseShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = PulseShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.PulseShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("uampmul", &S::uampmul)
      .field("uTime", &S::uTime)
      .field("uSpeed", &S::uSpeed)
      .field("uFrequency", &S::uFrequency)
      .field("uEnabled", &S::uEnabled)
      .field("uWaveAmplitude", &S::uWaveAmplitude);
}

}  // namespace tempra::objects::shader
