/*
 * Draws each pixel from three reads of the texture on the same row, one per colour channel.
 * construct builds the program and leaves the uniforms alone; GrainChromaFuckingNightmare writes
 * the offsets through setChrome.
 */
#include "tempra/objects/shader/GrainChromaFuckingNightmareShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& GrainChromaFuckingNightmareShader::fragmentSource() {
  // With `rOffset` 0.25 the pixel at x = 0.5 takes its red from x = 0.25, so the red image appears
  // moved to the right. Alpha is read at the unshifted position, so under `lockAlpha` the sprite
  // keeps its outline and the displaced colours do not widen it.
  static const std::string s = withHeader(R"(
uniform float rOffset;
uniform float gOffset;
uniform float bOffset;
uniform float uTime;
uniform float coloramount = 0.6;
uniform float grainsize = 1.6;
uniform float lumamount = 1.0;
uniform bool lockAlpha = false;

void main()
{
  vec2 uv = openfl_TextureCoordv;
  float alpha = lockAlpha ? texture2D(bitmap, uv).a : 1.0;
  gl_FragColor = vec4(texture2D(bitmap, uv - vec2(rOffset, 0.0)).r, texture2D(bitmap, uv - vec2(gOffset, 0.0)).g,
                      texture2D(bitmap, uv - vec2(bOffset, 0.0)).b, alpha);
}
)");
  return s;
}

void GrainChromaFuckingNightmareShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = GrainChromaFuckingNightmareShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.GrainChromaFuckingNightmareShader",
                           "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("rOffset", &S::rOffset)
      .field("gOffset", &S::gOffset)
      .field("bOffset", &S::bOffset)
      .field("uTime", &S::uTime)
      .field("coloramount", &S::coloramount)
      .field("grainsize", &S::grainsize)
      .field("lumamount", &S::lumamount)
      .field("lockAlpha", &S::lockAlpha);
}

}  // namespace tempra::objects::shader
