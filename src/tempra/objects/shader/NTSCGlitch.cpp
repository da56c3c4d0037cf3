/*
 * Shifts picture rows sideways with noise that runs on the shader's own clock. construct builds
 * the program and sets the start values, update adds the elapsed time to `time`, and setGlitch
 * replaces the strength at any later moment. The program does not read `resolution`.
 */
#include "tempra/objects/shader/NTSCGlitch.h"

#include "flixel/FlxG.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

using runtime::Dynamic;

const std::string& NTSCGlitch::fragmentSource() {
  // The eight noise layers weigh 1/2 down to 1/256, 255/256 in all, so taking off 0.5 centres the
  // shift near zero. The slow sway reaches about 0.001 of the width whatever the strength; the
  // fine layer reaches 0.005 times `glitchAmount`, so 0.01 at the default 2. The brightening
  // starts where the noise passes about 0.42 and stops at a factor of 1.1.
  static const std::string s = withHeader(R"(
uniform float time;
uniform vec2 resolution;
uniform float glitchAmount;

float hash(vec2 v)
{
  return fract(sin(dot(v, vec2(89.44, 19.36))) * 22189.22);
}

float iHash(vec2 v, float r)
{
  vec2 cell = v * r;
  float h00 = hash(floor(cell) / r);
  float h10 = hash(floor(cell + vec2(1.0, 0.0)) / r);
  float h01 = hash(floor(cell + vec2(0.0, 1.0)) / r);
  float h11 = hash(floor(cell + vec2(1.0, 1.0)) / r);
  vec2 w = smoothstep(0.0, 1.0, mod(cell, 1.0));
  return (h00 * (1.0 - w.x) + h10 * w.x) * (1.0 - w.y) + (h01 * (1.0 - w.x) + h11 * w.x) * w.y;
}

float layeredNoise(vec2 v)
{
  float sum = 0.0;
  for (int i = 1; i <= 8; i++)
  {
    float f = float(i);
    sum += iHash(v + vec2(f), exp2(f + 1.0)) / exp2(f);
  }
  return sum;
}

void main()
{
  vec2 p = openfl_TextureCoordv;
  p.x += (layeredNoise(vec2(p.y, time)) - 0.5) * 0.002;
  p.x += (layeredNoise(vec2(p.y * 100.0, time * 10.0)) - 0.5) * 0.01 * glitchAmount;
  vec4 col = abs(p.x - 0.5) > 0.5 ? vec4(0.1) : texture2D(bitmap, p);
  gl_FragColor = col * (1.0 + clamp(layeredNoise(vec2(0.0, p.y + time * 0.2)) * 0.6 - 0.25, 0.0, 0.1));
}
)");
  return s;
}

void NTSCGlitch::construct(double amount) {
  buildShader(*this, fragmentSource());
  writeSingle(time.get(), Dynamic(0.0));
  if (resolution)
    resolution->value =
        runtime::makeArray({Dynamic(double(flixel::FlxG::width)), Dynamic(double(flixel::FlxG::height))});
  writeSingle(glitchAmount.get(), Dynamic(amount));
}

void NTSCGlitch::update(double elapsed) {
  writeElement(time.get(), 0, Dynamic(readElement(time.get(), 0) + elapsed));
}

void NTSCGlitch::setGlitch(double amount) { writeSingle(glitchAmount.get(), Dynamic(amount)); }

RUNTIME_REGISTER() {
  using S = NTSCGlitch;
  // Scripts may leave the number out: creation then uses 2, while setGlitch uses 0, which stops
  // the fine layer and leaves the slow sway.
  runtime::ClassBuilder<S>("tempra.objects.shader.NTSCGlitch", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<double>({2})
      .method("update", &S::update)
      .method("setGlitch", &S::setGlitch, {0.0})
      .field("time", &S::time)
      .field("resolution", &S::resolution)
      .field("glitchAmount", &S::glitchAmount);
}

}  // namespace tempra::objects::shader
