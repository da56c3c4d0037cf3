#include "tempra/objects/shader/GlitchShaderA.h"

#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

using runtime::Dynamic;

// The time is taken modulo g * 100 * (g - 0.5), g the squared amount, which
// is zero at amount 0 and at the square root of 0.5 (within float rounding
// here): there the plain texel is drawn. A quantisation step of zero (at
// t = 0) collapses to the corner, which is where ever finer steps lead.
const std::string& GlitchShaderA::fragmentSource() {
  static const std::string s = withHeader(R"(
uniform vec2 iResolution;
uniform float GlitchAmount;
uniform float iTime;

vec4 posterize(vec4 c, float n)
{
  return floor(c * n - 0.5) / n;
}

vec2 quantize(vec2 v, float s)
{
  return s == 0.0 ? vec2(0.0) : floor(v * s) / s;
}

void main()
{
  vec2 uv = openfl_TextureCoordv;
  vec4 color = flixel_texture2D(bitmap, uv);
  float g = GlitchAmount * GlitchAmount;
  if (abs(g) < 2.0e-6 || abs(g - 0.5) < 2.0e-6)
  {
    gl_FragColor = color;
    return;
  }
  vec2 res = vec2(iResolution.x == 0.0 ? openfl_TextureSize.x : iResolution.x,
                  iResolution.y == 0.0 ? openfl_TextureSize.y : iResolution.y);
  vec2 px = 1.0 / res;
  float t = mod(mod(iTime, g * 100.0 * (g - 0.5)) * 109.0, 1.0);
  vec4 pc = posterize(color, 16.0);
  vec4 s1 = posterize(flixel_texture2D(bitmap, quantize(uv, 64.0 * t) + px * (pc.rb - 0.5) * 100.0), 5.0).rbga;
  vec4 s2 = posterize(flixel_texture2D(bitmap, quantize(uv, 32.0 - t) + px * (pc.rg - 0.5) * 1000.0), 4.0).gbra;
  vec4 s3 = posterize(flixel_texture2D(bitmap, quantize(uv, 16.0 + t) + px * (pc.rg - 0.5) * 20.0), 16.0).bgra;
  vec4 k = s1 * t - s2 + s3 - (t + t / 2.0) / 10.0;
  vec2 shift = g * (quantize(k.rg, 16.0) - 0.5) * px * 100.0;
  gl_FragColor = mix(flixel_texture2D(bitmap, uv + shift), (s1 + s2 + s3) / 3.0, (0.5 - (dot(color, pc) - 1.5)) * g);
}
)");
  return s;
}

void GlitchShaderA::construct() {
  buildShader(*this, fragmentSource());
  if (iResolution) iResolution->value = runtime::makeArray({Dynamic(0.0), Dynamic(0.0)});
  writeSingle(GlitchAmount.get(), Dynamic(0.0));
  writeSingle(iTime.get(), Dynamic(0.0));
}

double GlitchShaderA::get_amount() const { return readElement(GlitchAmount.get(), 0); }

double GlitchShaderA::set_amount(double value) {
  writeElement(GlitchAmount.get(), 0, Dynamic(value));
  return value;
}

RUNTIME_REGISTER() {
  using S = GlitchShaderA;
  runtime::ClassBuilder<S>("tempra.objects.shader.GlitchShaderA", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("iResolution", &S::iResolution)
      .field("GlitchAmount", &S::GlitchAmount)
      .field("iTime", &S::iTime)
      .property("amount", &S::get_amount, &S::set_amount)
      .method("get_amount", &S::get_amount)
      .method("set_amount", &S::set_amount);
}

}  // namespace tempra::objects::shader
