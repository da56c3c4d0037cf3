/*
 * Builds a shader that keeps the texture's colours and adds alpha sampled at a wave-shifted point.
 */
#include "tempra/objects/shader/DistortBGShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

// The sideways amplitude divides by uv.x; the left column, where that is a
// division by zero, is not displaced.
const std::string& DistortBGShader::fragmentSource() {
  // The sideways reach grows towards the left and with larger y: at amplitude 0.1, (0.5, 0.5)
  // moves by up to 0.1 and (0.1, 0.5) by up to 0.5. Time is multiplied by speed, so changing the
  // speed midway makes the waves jump: at uTime 10, going from 2 to 3 moves the phase from 20 to
  // 30.
  static const std::string s = withHeader(R"(
uniform float uTime;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

void main()
{
  vec2 p = openfl_TextureCoordv;
  vec2 offset = vec2(0.0);
  if (p.x != 0.0)
  {
    offset.x = sin(p.x * uFrequency + uTime * uSpeed) * (uWaveAmplitude / p.x * p.y);
    offset.y = sin(p.y * uFrequency - uTime * uSpeed) * uWaveAmplitude;
  }
  vec4 displaced = texture2D(bitmap, p + offset);
  gl_FragColor = texture2D(bitmap, p) + vec4(0.0, 0.0, 0.0, displaced.a);
}
)");
  return s;
}

void DistortBGShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = DistortBGShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.DistortBGShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("uTime", &S::uTime)
      .field("uSpeed", &S::uSpeed)
      .field("uFrequency", &S::uFrequency)
      .field("uWaveAmplitude", &S::uWaveAmplitude);
}

}  // namespace tempra::objects::shader
