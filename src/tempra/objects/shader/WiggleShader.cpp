/*
 * Holds the fragment program that bends the picture and builds the shader from it. For each pixel
 * the program shifts the texture coordinate by a sine and samples the bitmap there, so the pixels
 * themselves are never moved.
 */
#include "tempra/objects/shader/WiggleShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& WiggleShader::fragmentSource() {
  // Built on the first call and shared by later ones. Patterns 0 and 1 shift one axis by a sine of
  // the other, 2 and 3 shift an axis by a sine of itself, and 4 shifts both. With pattern 0,
  // amplitude 0.1 and a sine of 1, the pixel at x 0.5 shows the texture at x 0.6.
  static const std::string s = withHeader(R"(
uniform float uTime;
uniform int effectType;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

vec2 sineWave(vec2 pt)
{
  float x = pt.x;
  float y = pt.y;
  float phase = uTime * uSpeed;
  if (effectType == 0)
    return vec2(x + sin(y * uFrequency + phase) * uWaveAmplitude, y);
  if (effectType == 1)
    return vec2(x, y + sin(x * uFrequency + phase) * uWaveAmplitude);
  if (effectType == 2)
    return vec2(x + sin(x * uFrequency + phase) * uWaveAmplitude, y);
  if (effectType == 3)
    return vec2(x, y + sin(y * uFrequency + phase) * uWaveAmplitude);
  if (effectType == 4)
    return vec2(x + sin(x * uFrequency + 5.0 * y + phase) * uWaveAmplitude,
                y + sin(y * uFrequency + 10.0 * x + phase) * uWaveAmplitude);
  return pt;
}

void main()
{
  gl_FragColor = texture2D(bitmap, sineWave(openfl_TextureCoordv));
}
)");
  return s;
}

void WiggleShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = WiggleShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.WiggleShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("uTime", &S::uTime)
      .field("effectType", &S::effectType)
      .field("uSpeed", &S::uSpeed)
      .field("uFrequency", &S::uFrequency)
      .field("uWaveAmplitude", &S::uWaveAmplitude);
}

}  // namespace tempra::objects::shader
