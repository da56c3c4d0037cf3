/*
 * Supplies both GLSL stages of a recolouring sprite shader. The vertex stage combines the alphas
 * and passes the colour transform on; the fragment stage applies that transform, shifts the result
 * in HSV, then adds outline, flash and overall alpha in that order. Varyings link the two sources,
 * so a name or type changed in one must change in the other.
 */
#include "tempra/objects/shader/ColorSwapShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

// Texels are premultiplied by alpha, so the helper divides by alpha before the transform and
// multiplies again after it; the early return for alpha 0 avoids a division by zero. With a
// multiplier of 0.5 on alpha alone, no offset and openfl_Alphav 1, (0.5, 0, 0, 0.5) becomes (0.25,
// 0, 0, 0.25).
const std::string& ColorSwapShader::fragmentSource() {
  // hsv2rgb takes the fraction of the hue, so 0.9 + 0.3 wraps to 0.2; saturation is clamped,
  // brightness is not. The tiny e in rgb2hsv keeps greys and black from dividing by zero. The
  // outline turns a pixel of alpha 0.5 or less white if one of four texels 3 away is not empty.
  // The flash multiplies by the alpha from before the blend, so full flash at alpha 0.5 gives 0.5
  // in all four channels and empty pixels stay empty.
  static const std::string s = R"(
varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;

uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
uniform sampler2D bitmap;

uniform bool hasTransform;
uniform bool hasColorTransform;

vec4 flixel_texture2D(sampler2D bitmap, vec2 coord)
{
  vec4 color = texture2D(bitmap, coord);
  if (!hasTransform)
    return color;
  if (color.a == 0.0)
    return vec4(0.0, 0.0, 0.0, 0.0);
  if (!hasColorTransform)
    return color * openfl_Alphav;
  color = vec4(color.rgb / color.a, color.a);
  color = clamp(openfl_ColorOffsetv + (color * openfl_ColorMultiplierv), 0.0, 1.0);
  if (color.a > 0.0)
    return vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);
  return vec4(0.0, 0.0, 0.0, 0.0);
}

uniform vec3 uTime;
uniform float daAlpha;
uniform float flash;
uniform bool awesomeOutline;

vec3 rgb2hsv(vec3 c)
{
  vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
  vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
  vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
  float d = q.x - min(q.w, q.y);
  float e = 1.0e-10;
  return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

vec3 hsv2rgb(vec3 c)
{
  vec4 K = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);
  vec3 p = abs(fract(c.xxx + K.xyz) * 6.0 - K.www);
  return c.z * mix(K.xxx, clamp(p - K.xxx, 0.0, 1.0), c.y);
}

void main()
{
  vec4 color = flixel_texture2D(bitmap, openfl_TextureCoordv);
  vec4 swagColor = vec4(rgb2hsv(color.rgb), color.a);
  swagColor.x = swagColor.x + uTime.x;
  swagColor.y = clamp(swagColor.y + uTime.y, 0.0, 1.0);
  swagColor.z = swagColor.z * (1.0 + uTime.z);
  color = vec4(hsv2rgb(swagColor.xyz), swagColor.a);

  if (awesomeOutline && color.a <= 0.5)
  {
    float w = 3.0 / openfl_TextureSize.x;
    float h = 3.0 / openfl_TextureSize.y;
    vec2 uv = openfl_TextureCoordv;
    if (flixel_texture2D(bitmap, vec2(uv.x + w, uv.y)).a != 0.0
        || flixel_texture2D(bitmap, vec2(uv.x - w, uv.y)).a != 0.0
        || flixel_texture2D(bitmap, vec2(uv.x, uv.y + h)).a != 0.0
        || flixel_texture2D(bitmap, vec2(uv.x, uv.y - h)).a != 0.0)
      color = vec4(1.0, 1.0, 1.0, 1.0);
  }

  if (flash != 0.0)
    color = mix(color, vec4(1.0, 1.0, 1.0, 1.0), flash) * color.a;

  gl_FragColor = color * daAlpha;
}
)";
  return s;
}

const std::string& ColorSwapShader::vertexSource() {
  // The second block runs last, so the per-vertex transform wins when both flags are set. Offsets
  // come in units of 0 to 255: 51 becomes 0.2. With neither flag set the colour varyings stay
  // unwritten, and the fragment stage reads them only under hasColorTransform.
  static const std::string s = R"(
attribute float openfl_Alpha;
attribute vec4 openfl_ColorMultiplier;
attribute vec4 openfl_ColorOffset;
attribute vec4 openfl_Position;
attribute vec2 openfl_TextureCoord;

varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;

uniform mat4 openfl_Matrix;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;

attribute float alpha;
attribute vec4 colorMultiplier;
attribute vec4 colorOffset;
uniform bool hasColorTransform;

void main(void)
{
  openfl_Alphav = openfl_Alpha * alpha;
  openfl_TextureCoordv = openfl_TextureCoord;
  if (openfl_HasColorTransform)
  {
    openfl_ColorMultiplierv = openfl_ColorMultiplier;
    openfl_ColorOffsetv = openfl_ColorOffset / 255.0;
  }
  gl_Position = openfl_Matrix * openfl_Position;
  if (hasColorTransform)
  {
    openfl_ColorOffsetv = colorOffset / 255.0;
    openfl_ColorMultiplierv = colorMultiplier;
  }
}
)";
  return s;
}

void ColorSwapShader::construct() { buildShader(*this, fragmentSource(), &vertexSource()); }

RUNTIME_REGISTER() {
  using S = ColorSwapShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.ColorSwapShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("uTime", &S::uTime)
      .field("daAlpha", &S::daAlpha)
      .field("flash", &S::flash)
      .field("awesomeOutline", &S::awesomeOutline);
}

}  // namespace tempra::objects::shader
