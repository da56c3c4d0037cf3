/*
 * Builds a shader that imitates a failing video signal, with shaking, wavering rows, split
 * colours, displaced blocks, grain and scan bands. A pulse computed from iTime sets how strong
 * these are, while simplex noise and a sine-based hash supply the irregularity. The constructor
 * writes no uniform, so the picture moves only as iTime is changed from outside.
 */
#include "tempra/objects/shader/DistortGlitchShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& DistortGlitchShader::fragmentSource() {
  // blockMask is 1 where the noise for both column and row, mapped from -1..1 to 0..1, is no
  // higher than its limit: for the first mask 0.12 when calm and 0.42 at the peak. Rounding time
  // down to steps of 1/20 and 1/25 holds each block pattern still between steps, and the factors
  // 200 and 300 move the noise far along at each step. Blocks are read up to 0.2 of the width
  // further aside. The texture's alpha is not read: output alpha starts from 1, and grain and
  // bands change it along with the colours.
  static const std::string s = withHeader(R"(
uniform float iTime;
uniform bool enabled;
uniform vec2 iResolution;

const float INTERVAL = 3.0;

vec3 mod289(vec3 x) { return x - floor(x * (1.0 / 289.0)) * 289.0; }
vec4 mod289(vec4 x) { return x - floor(x * (1.0 / 289.0)) * 289.0; }
vec4 permute(vec4 x) { return mod289(((x * 34.0) + 1.0) * x); }
vec4 taylorInvSqrt(vec4 r) { return 1.79284291400159 - 0.85373472095314 * r; }

// Simplex noise in three dimensions, from -1 to 1.
float snoise(vec3 v)
{
  const vec2 C = vec2(1.0 / 6.0, 1.0 / 3.0);
  const vec4 D = vec4(0.0, 0.5, 1.0, 2.0);

  vec3 i = floor(v + dot(v, C.yyy));
  vec3 x0 = v - i + dot(i, C.xxx);

  vec3 g = step(x0.yzx, x0.xyz);
  vec3 l = 1.0 - g;
  vec3 i1 = min(g.xyz, l.zxy);
  vec3 i2 = max(g.xyz, l.zxy);
  vec3 x1 = x0 - i1 + C.xxx;
  vec3 x2 = x0 - i2 + C.yyy;
  vec3 x3 = x0 - D.yyy;

  i = mod289(i);
  vec4 p = permute(permute(permute(i.z + vec4(0.0, i1.z, i2.z, 1.0)) + i.y + vec4(0.0, i1.y, i2.y, 1.0))
                   + i.x + vec4(0.0, i1.x, i2.x, 1.0));

  float n_ = 0.142857142857;
  vec3 ns = n_ * D.wyz - D.xzx;
  vec4 j = p - 49.0 * floor(p * ns.z * ns.z);
  vec4 x_ = floor(j * ns.z);
  vec4 y_ = floor(j - 7.0 * x_);
  vec4 x = x_ * ns.x + ns.yyyy;
  vec4 y = y_ * ns.x + ns.yyyy;
  vec4 h = 1.0 - abs(x) - abs(y);

  vec4 b0 = vec4(x.xy, y.xy);
  vec4 b1 = vec4(x.zw, y.zw);
  vec4 s0 = floor(b0) * 2.0 + 1.0;
  vec4 s1 = floor(b1) * 2.0 + 1.0;
  vec4 sh = -step(h, vec4(0.0));
  vec4 a0 = b0.xzyw + s0.xzyw * sh.xxyy;
  vec4 a1 = b1.xzyw + s1.xzyw * sh.zzww;

  vec3 p0 = vec3(a0.xy, h.x);
  vec3 p1 = vec3(a0.zw, h.y);
  vec3 p2 = vec3(a1.xy, h.z);
  vec3 p3 = vec3(a1.zw, h.w);
  vec4 norm = taylorInvSqrt(vec4(dot(p0, p0), dot(p1, p1), dot(p2, p2), dot(p3, p3)));
  p0 *= norm.x;
  p1 *= norm.y;
  p2 *= norm.z;
  p3 *= norm.w;

  vec4 m = max(0.6 - vec4(dot(x0, x0), dot(x1, x1), dot(x2, x2), dot(x3, x3)), 0.0);
  m = m * m;
  return 42.0 * dot(m * m, vec4(dot(p0, x0), dot(p1, x1), dot(p2, x2), dot(p3, x3)));
}

float rnd(vec2 c)
{
  return fract(sin(dot(c, vec2(12.9898, 78.233))) * 43758.5453);
}

// The three channels read `diff` apart around x on row y.
vec3 split(float x, float y, float diff)
{
  return vec3(texture2D(bitmap, vec2(x + diff, y)).r, texture2D(bitmap, vec2(x, y)).g,
              texture2D(bitmap, vec2(x - diff, y)).b);
}

float blockMask(float u, float v, float t, float su, float sv, float limitU, float limitV)
{
  return step((snoise(vec3(0.0, u * su, t)) + 1.0) / 2.0, limitU)
       * step((snoise(vec3(0.0, v * sv, t)) + 1.0) / 2.0, limitV);
}

void main()
{
  vec2 uv = openfl_TextureCoordv;
  vec2 res = vec2(iResolution.x == 0.0 ? openfl_TextureSize.x : iResolution.x,
                  iResolution.y == 0.0 ? openfl_TextureSize.y : iResolution.y);
  float strength = smoothstep(INTERVAL * 0.5, INTERVAL, INTERVAL - mod(iTime, INTERVAL));

  vec2 shake = (8.0 * strength + 0.5) * vec2(rnd(vec2(iTime)) * 2.0 - 1.0, rnd(vec2(iTime * 2.0)) * 2.0 - 1.0) / res;

  float y = uv.y * res.y;
  float wave = (snoise(vec3(0.0, y * 0.01, iTime * 400.0)) * (2.0 + strength * 32.0)
                * snoise(vec3(0.0, y * 0.02, iTime * 200.0)) * (1.0 + strength * 4.0)
                + step(0.9995, sin(y * 0.005 + iTime * 1.6)) * 12.0
                - step(0.9999, sin(y * 0.005 + iTime * 2.0)) * 18.0) / res.x;
  float diff = (6.0 + sin(iTime * 500.0 + uv.y * 40.0) * (20.0 * strength + 1.0)) / res.x;
  float X = uv.x + wave;

  vec3 color = vec3(texture2D(bitmap, vec2(X + diff, uv.y) + shake).r, texture2D(bitmap, vec2(X, uv.y) + shake).g,
                    texture2D(bitmap, vec2(X - diff, uv.y) + shake).b);

  float white = (rnd(uv + mod(iTime, 10.0)) * 2.0 - 1.0) * (0.15 + 0.15 * strength);

  float T1 = floor(iTime * 20.0) * 200.0;
  float mask1 = blockMask(uv.x, uv.y, T1, 3.0, 3.0, 0.12 + 0.3 * strength, 0.12 + 0.3 * strength);
  float T2 = floor(iTime * 25.0) * 300.0;
  float mask2 = blockMask(uv.x, uv.y, T2, 2.0, 8.0, 0.12 + 0.5 * strength, 0.12 + 0.3 * strength);
  vec4 torn = vec4(split(uv.x + sin(T1) * 0.2 + wave, uv.y, diff), 1.0);

  float bands = (sin(uv.y * 1200.0) + 1.0) / 2.0 * (0.15 + 0.2 * strength);

  gl_FragColor = vec4(color, 1.0) * (1.0 - mask1 - mask2) + torn * mask1 + torn * mask2 + vec4(white - bands);
}
)");
  return s;
}

void DistortGlitchShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = DistortGlitchShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.DistortGlitchShader",
                           "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("iTime", &S::iTime)
      .field("enabled", &S::enabled)
      .field("iResolution", &S::iResolution);
}

}  // namespace tempra::objects::shader
