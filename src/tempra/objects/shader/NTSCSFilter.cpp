/*
 * Imitates an old television: slightly bent picture, dark rim, scanlines and rows that jitter
 * sideways. construct builds the program and sets the scanline strength, which stays until a
 * script changes it. update moves `uFrame`, which reseeds the jitter of the rows.
 */
#include "tempra/objects/shader/NTSCSFilter.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& NTSCSFilter::fragmentSource() {
  // The hash r is shared by a whole row and shifts it by up to 2 texels; a row above 0.99, about
  // one in a hundred, has r tripled and jumps almost 6. The power of 160 keeps the vignette to a
  // thin rim. At `uScanlineEffect` 1 brightness falls to half between lines, at 0 it is untouched.
  static const std::string s = withHeader(R"(
uniform float uFrame;
uniform float uScanlineEffect;

const float LINES = 264.0;
const float PI = 3.14159265;

float hash12(vec2 p)
{
  vec3 t = fract(vec3(p.xyx) * 0.1031);
  t += dot(t, t.yzx + 33.33);
  return fract((t.x + t.y) * t.z);
}

float peak(float x, float x0, float s)
{
  return clamp((1.0 - x) * s * log(1.0 / abs(x - x0)), 0.0, 1.0);
}

void main()
{
  vec2 uv = openfl_TextureCoordv;
  float scanRow = floor(LINES * uv.y + 0.5);

  vec2 q = uv - 0.5;
  q *= vec2(1.0 + 0.1 * q.y * q.y, 1.0 + 0.24 * q.x * q.x);
  float vig = smoothstep(0.0, 1.0, 1.0 - sqrt(pow(abs(2.0 * q.x), 160.0) + pow(abs(2.0 * q.y), 160.0)));
  vec2 c = q + 0.5;
  c.y += 0.2 / LINES;

  float r = hash12(vec2(0.0, scanRow) * 0.152 + (uFrame / 60.0) * 1500.0 + 50.0);
  if (r > 0.99) r *= 3.0;
  c.x += 2.0 * r / openfl_TextureSize.x - 0.01 * r * peak(c.y, 0.2, 0.2);

  vec4 col = texture2D(bitmap, c);
  float scan = 0.5 + 0.5 * abs(sin(PI * LINES * c.y));
  vec3 rgb = vig * col.rgb;
  gl_FragColor = vec4(mix(rgb, rgb * scan, uScanlineEffect), col.a);
}
)");
  return s;
}

void NTSCSFilter::construct(double scanlineEffect) {
  buildShader(*this, fragmentSource());
  writeSingle(uFrame.get(), runtime::Dynamic(0.0));
  writeSingle(uScanlineEffect.get(), runtime::Dynamic(scanlineEffect));
}

void NTSCSFilter::update(double elapsed) {
  // `uFrame` is the sum of the `elapsed` values, not a count of calls; the program multiplies it
  // by 1500 / 60 = 25.
  writeElement(uFrame.get(), 0, runtime::Dynamic(readElement(uFrame.get(), 0) + elapsed));
}

RUNTIME_REGISTER() {
  using S = NTSCSFilter;
  runtime::ClassBuilder<S>("tempra.objects.shader.NTSCSFilter", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<double>({1.0})
      .method("update", &S::update)
      .field("uFrame", &S::uFrame)
      .field("uScanlineEffect", &S::uScanlineEffect);
}

}  // namespace tempra::objects::shader
