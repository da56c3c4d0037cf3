/*
 * Adds moving noise to a sprite's colours. `uTime` enters twice: it turns the sampling grid about
 * the picture's centre and is added to the input of the hash, so the pattern changes as well as
 * turns. construct builds the program and writes no values; GrainEffect does that for the Grain it
 * makes.
 */
#include "tempra/objects/shader/Grain.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

// The noise is sampled at texels over `grainsize`; a size of zero or less
// has no grains to draw, so the picture passes through.
const std::string& Grain::fragmentSource() {
  // With `lumamount` 1, luminance 0 gives t = 1 and lum = 1, so the factor 1 - lum4 is 0 and black
  // gets no grain; 0.5 gives 1 - 0.0625 = 0.9375, and 1 gives 0 again. A `lumamount` of 0 makes
  // lum 1 for every pixel, which removes the grain altogether. The noise is sampled at z = 0,
  // where fade(pf.z) is 0, so the four corners at z = 1 add nothing. The pass-through branch still
  // uses `alpha`, so its output is opaque unless `lockAlpha` is set.
  static const std::string s = withHeader(R"(
uniform float uTime;
uniform float coloramount = 0.6;
uniform float grainsize = 1.6;
uniform float lumamount = 1.0;
uniform bool lockAlpha = false;

const float GRAIN_AMOUNT = 0.05;
const float PERM_UNIT = 1.0 / 256.0;
const float PERM_UNIT_HALF = 0.5 / 256.0;

vec4 rnm(vec2 c)
{
  float v = sin(dot(c + vec2(uTime, uTime), vec2(12.9898, 78.233))) * 43758.5453;
  return vec4(fract(v), fract(v * 1.2154), fract(v * 1.3453), fract(v * 1.3647)) * 2.0 - 1.0;
}

float fade(float t)
{
  return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

float corner(vec3 pi, vec3 pf, vec3 at)
{
  float perm = rnm(pi.xy + at.xy * PERM_UNIT).a;
  vec3 grad = rnm(vec2(perm, pi.z + at.z * PERM_UNIT)).rgb * 4.0 - 1.0;
  return dot(grad, pf - at);
}

float pnoise3D(vec3 p)
{
  vec3 pi = PERM_UNIT * floor(p) + PERM_UNIT_HALF;
  vec3 pf = fract(p);
  vec4 x0 = vec4(corner(pi, pf, vec3(0.0, 0.0, 0.0)), corner(pi, pf, vec3(0.0, 0.0, 1.0)),
                 corner(pi, pf, vec3(0.0, 1.0, 0.0)), corner(pi, pf, vec3(0.0, 1.0, 1.0)));
  vec4 x1 = vec4(corner(pi, pf, vec3(1.0, 0.0, 0.0)), corner(pi, pf, vec3(1.0, 0.0, 1.0)),
                 corner(pi, pf, vec3(1.0, 1.0, 0.0)), corner(pi, pf, vec3(1.0, 1.0, 1.0)));
  vec4 nx = mix(x0, x1, fade(pf.x));
  vec2 nxy = mix(nx.xy, nx.zw, fade(pf.y));
  return mix(nxy.x, nxy.y, fade(pf.z));
}

vec2 rotated(vec2 uv, float angle, float aspect)
{
  float x = uv.x * 2.0 - 1.0;
  float y = uv.y * 2.0 - 1.0;
  float rx = x * aspect * cos(angle) - y * sin(angle);
  float ry = y * cos(angle) + x * aspect * sin(angle);
  return vec2(rx / aspect * 0.5 + 0.5, ry * 0.5 + 0.5);
}

void main()
{
  vec2 uv = openfl_TextureCoordv;
  vec2 size = openfl_TextureSize;
  vec4 texel = texture2D(bitmap, uv);
  vec3 col = texel.rgb;
  float alpha = lockAlpha ? texel.a : 1.0;
  if (grainsize <= 0.0)
  {
    gl_FragColor = vec4(col, alpha);
    return;
  }
  vec2 r = rotated(uv, uTime + 1.425, size.x / size.y);
  float n = pnoise3D(vec3(r.x * size.x / grainsize, r.y * size.y / grainsize, 0.0));

  float lumi = lumamount * dot(col, vec3(0.299, 0.587, 0.114));
  float t = clamp((0.2 - lumi) / 0.2, 0.0, 1.0);
  float lum = t * t * (3.0 - 2.0 * t) + lumi;
  float lum4 = lum * lum * lum * lum;
  gl_FragColor = vec4(col + GRAIN_AMOUNT * n * (1.0 - lum4), alpha);
}
)");
  return s;
}

void Grain::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = Grain;
  runtime::ClassBuilder<S>("tempra.objects.shader.Grain", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("uTime", &S::uTime)
      .field("coloramount", &S::coloramount)
      .field("grainsize", &S::grainsize)
      .field("lumamount", &S::lumamount)
      .field("lockAlpha", &S::lockAlpha);
}

}  // namespace tempra::objects::shader
