/*
 * Converts each pixel to hue, saturation and lightness, adjusts the three and converts back,
 * keeping alpha. construct builds the program and then sets the adjustments to zero; HSLColorSwap
 * changes them later through its setters.
 */
#include "tempra/objects/shader/HSLColorSwapShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& HSLColorSwapShader::fragmentSource() {
  // Red (1, 0, 0) becomes hue 0, saturation 1, lightness 0.5; a `hue` of 1/3 turns it into green.
  // A `lightness` of 0.5 raises 0.5 to 0.75 and gives (1, 0.5, 0.5), while black stays black
  // because lightness is multiplied. The mx == mn test must come before the divisions, since range
  // is 0 for greys. Greys get hue 0, so added saturation tints them red unless `hue` is shifted
  // too.
  static const std::string s = withHeader(R"(
uniform float hue;
uniform float saturation;
uniform float lightness;

float wrap01(float x) { return x - floor(x); }

vec3 rgb2hsl(vec3 c)
{
  float mx = max(c.r, max(c.g, c.b));
  float mn = min(c.r, min(c.g, c.b));
  float sum = mx + mn;
  float range = mx - mn;
  float l = sum / 2.0;
  if (mx == mn)
    return vec3(0.0, 0.0, l);
  float s = l <= 0.5 ? range / sum : range / (2.0 - sum);
  float dR = (mx - c.r) / range;
  float dG = (mx - c.g) / range;
  float dB = (mx - c.b) / range;
  float h;
  if (c.r == mx)
    h = dB - dG;
  else if (c.g == mx)
    h = 2.0 + dR - dB;
  else
    h = 4.0 + dG - dR;
  return vec3(wrap01(h / 6.0), s, l);
}

float channel(float m1, float m2, float h)
{
  h = wrap01(h);
  if (h < 1.0 / 6.0)
    return m1 + (m2 - m1) * h * 6.0;
  if (h < 0.5)
    return m2;
  if (h < 2.0 / 3.0)
    return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6.0;
  return m1;
}

vec3 hsl2rgb(vec3 c)
{
  if (c.y == 0.0)
    return vec3(c.z);
  float m2 = c.z <= 0.5 ? c.z * (1.0 + c.y) : c.z + c.y - c.z * c.y;
  float m1 = 2.0 * c.z - m2;
  return vec3(channel(m1, m2, c.x + 1.0 / 3.0), channel(m1, m2, c.x), channel(m1, m2, c.x - 1.0 / 3.0));
}

void main()
{
  vec4 color = flixel_texture2D(bitmap, openfl_TextureCoordv);
  vec3 hsl = rgb2hsl(color.rgb);
  hsl.x = wrap01(hsl.x + hue);
  hsl.y = clamp(hsl.y + saturation, 0.0, 1.0);
  hsl.z = clamp(hsl.z * (1.0 + lightness), 0.0, 1.0);
  gl_FragColor = vec4(hsl2rgb(hsl), color.a);
}
)");
  return s;
}

void HSLColorSwapShader::construct() {
  buildShader(*this, fragmentSource());
  writeSingle(hue.get(), runtime::Dynamic(0.0));
  writeSingle(saturation.get(), runtime::Dynamic(0.0));
  writeSingle(lightness.get(), runtime::Dynamic(0.0));
}

RUNTIME_REGISTER() {
  using S = HSLColorSwapShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.HSLColorSwapShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("hue", &S::hue)
      .field("saturation", &S::saturation)
      .field("lightness", &S::lightness);
}

}  // namespace tempra::objects::shader
