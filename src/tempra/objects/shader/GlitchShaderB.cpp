/*
 * Supplies the fragment program for a jittering, posterised picture and the number that steers it.
 * construct hands the program to buildShader, then seeds the uniforms with zeros, so a new shader
 * draws its sprite as it is. set_amount writes element 0 of `Amount`, which get_amount reads back
 * and which the program tests before any other work on a pixel. Nothing here advances `iTime`;
 * whoever uses the shader must do that for the noise to move.
 */
#include "tempra/objects/shader/GlitchShaderB.h"

#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

using runtime::Dynamic;

// An amount above 1 extrapolates the posterisation steps, which may then
// reach zero; one step stands in for none.
const std::string& GlitchShaderB::fragmentSource() {
  // At `Amount` 0.5 a full noise value moves the read point 0.5 * (50 + 50) * 0.5 = 25 pixels,
  // while the edge term adds at most half a pixel. A pixel with v = 0.5 gets mix(256, 4, 0.96875)
  // = 11.875, so 11 steps; at `Amount` 1 it gets 4. The noise is constant over bands of TILE
  // pixels, so whole blocks jump together. At `iTime` 0 both noise calls hash the origin to 0,
  // which leaves the edge shift and the posterisation.
  static const std::string s = withHeader(R"(
uniform float iTime;
uniform vec2 iResolution;
uniform float Amount;

const float PI = 3.14159265;
const float TILE = 16.0;
const float EDGE_CELL = 8.0;

vec3 rgb2hsv(vec3 c)
{
  vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
  vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
  vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
  float d = q.x - min(q.w, q.y);
  float e = 1.0e-10;
  return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

float h(vec2 n)
{
  return fract(sin(dot(n, vec2(12.9898, 4.1414))) * 43758.5453);
}

float noise2(vec2 p)
{
  vec2 i = floor(p);
  vec2 u = fract(p);
  u = u * u * (3.0 - 2.0 * u);
  float r = mix(mix(h(i), h(i + vec2(1.0, 0.0)), u.x), mix(h(i + vec2(0.0, 1.0)), h(i + vec2(1.0, 1.0)), u.x), u.y);
  return r * r;
}

float quantize(float n, float s)
{
  return floor(n * s) / s;
}

vec4 cellCorner(vec2 c, vec2 cell)
{
  return flixel_texture2D(bitmap, c - mod(c, cell));
}

void main()
{
  vec2 uv = openfl_TextureCoordv;
  if (Amount <= 0.0)
  {
    gl_FragColor = flixel_texture2D(bitmap, uv);
    return;
  }
  vec2 res = vec2(iResolution.x == 0.0 ? openfl_TextureSize.x : iResolution.x,
                  iResolution.y == 0.0 ? openfl_TextureSize.y : iResolution.y);
  vec2 px = 1.0 / res;
  vec2 cell = EDGE_CELL / res;
  float dx = cell.x;
  float dy = cell.y;
  vec3 edge = (mix(cellCorner(uv - vec2(dx, 0.0), cell), cellCorner(uv + vec2(dx, 0.0), cell), mod(uv.x, dx) / dx)
             + mix(cellCorner(uv - vec2(0.0, dy), cell), cellCorner(uv + vec2(0.0, dy), cell), mod(uv.y, dy) / dy)).rgb
             / 2.0 - flixel_texture2D(bitmap, uv).rgb;
  vec3 field = rgb2hsv(edge);
  vec2 d = px * sin(vec2(field.x, field.z) * 2.0 * PI);

  float shiftx = noise2(vec2(quantize(uv.y + 31.5, res.y / TILE) * iTime, fract(iTime) * 300.0));
  float shifty = noise2(vec2(quantize(uv.x + 11.5, res.x / TILE) * iTime, fract(iTime) * 100.0));
  vec4 col = flixel_texture2D(bitmap, uv + (d + (px - px / 2.0) * vec2(shiftx, shifty) * (50.0 + 100.0 * Amount)) * Amount);

  float v = rgb2hsv(col.rgb).z;
  float rest = 1.0 - Amount;
  float steps = floor(mix(256.0, (1.0 - v - 0.5) * (1.0 - v - 0.5) * 64.0 * shiftx + 4.0,
                          1.0 - rest * rest * rest * rest * rest));
  if (steps == 0.0) steps = 1.0;
  gl_FragColor = vec4(floor(col.rgb * steps) / steps, col.a);
}
)");
  return s;
}

void GlitchShaderB::construct() {
  // Building comes first: no other step here could give the parameter fields something to write
  // to.
  buildShader(*this, fragmentSource());
  writeSingle(iTime.get(), Dynamic(0.0));
  // The program tests each axis by itself, so a script may set the width and leave the height at
  // the texture's own.
  if (iResolution) iResolution->value = runtime::makeArray({Dynamic(0.0), Dynamic(0.0)});
  writeSingle(Amount.get(), Dynamic(0.0));
}

double GlitchShaderB::get_amount() const { return readElement(Amount.get(), 0); }

double GlitchShaderB::set_amount(double value) {
  writeElement(Amount.get(), 0, Dynamic(value));
  return value;
}

RUNTIME_REGISTER() {
  using S = GlitchShaderB;
  // `Amount` is the parameter object and `amount` the number inside it; the two script names
  // differ in case alone.
  runtime::ClassBuilder<S>("tempra.objects.shader.GlitchShaderB", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("iTime", &S::iTime)
      .field("iResolution", &S::iResolution)
      .field("Amount", &S::Amount)
      .property("amount", &S::get_amount, &S::set_amount)
      .method("get_amount", &S::get_amount)
      .method("set_amount", &S::set_amount);
}

}  // namespace tempra::objects::shader
