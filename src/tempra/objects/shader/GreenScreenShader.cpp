/*
 * Turns distance from pure green into alpha, with a soft band between removed and kept pixels. The
 * whole effect is in the program text, which has no settings of its own.
 */
#include "tempra/objects/shader/GreenScreenShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& GreenScreenShader::fragmentSource() {
  // k is 3 * dist - 1.5 held to 0..1: up to a distance of 0.5 a pixel vanishes, from 5/6 it is
  // opaque, and 0.6 gives 0.3. Half-bright green is exactly 0.5 away and still vanishes.
  static const std::string s = withHeader(R"(
vec3 toHsv(vec3 c)
{
  float mx = max(c.r, max(c.g, c.b));
  float mn = min(c.r, min(c.g, c.b));
  float d = mx - mn;
  if (mx <= mn)
    return vec3(0.0, 0.0, mx);
  float h;
  if (c.r == mx)
    h = (c.g - c.b) / d;
  else if (c.g == mx)
    h = 2.0 + (c.b - c.r) / d;
  else
    h = 4.0 + (c.r - c.g) / d;
  return vec3(fract(h / 6.0), d / mx, mx);
}

void main()
{
  vec4 s = flixel_texture2D(bitmap, openfl_TextureCoordv);
  vec3 c = s.rgb * s.a;
  vec3 hsv = toHsv(c);
  float dist = length(vec3(6.0 * (1.0 / 3.0 - hsv.x), 0.96 * (1.0 - hsv.y), 1.0 - hsv.z));
  float key = 1.0 - clamp(3.0 * dist - 1.5, 0.0, 1.0);
  float k = 1.0 - key;
  gl_FragColor = vec4(c * k, k);
}
)");
  return s;
}

void GreenScreenShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = GreenScreenShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.GreenScreenShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>();
}

}  // namespace tempra::objects::shader
