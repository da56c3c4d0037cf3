/*
 * Holds the GLSL for a blur that grows with the square of the distance from a sharp line, and
 * builds the shader from it.
 */
#include "tempra/objects/shader/Tiltshift.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& Tiltshift::fragmentSource() {
  // `center` multiplies v, so the sharp line lies at 0.5 / `center`: 1 puts it at half the height,
  // 2 at a quarter. A `center` of 0 blurs all rows alike.
  static const std::string s = withHeader(R"(
uniform float bluramount = 1.0;
uniform float center = 1.0;

void main()
{
  vec2 uv = openfl_TextureCoordv;
  float edge = (uv.y * center) * 2.0 - 1.0;
  float amount = edge * edge * bluramount;
  vec4 acc = vec4(0.0, 0.0, 0.0, 1.0);
  for (int ox = -1; ox <= 1; ox++)
  {
    for (int oy = -1; oy <= 1; oy++)
      acc += texture2D(bitmap, uv + vec2(float(ox), float(oy)) * amount * 0.004);
  }
  gl_FragColor = acc / 9.0;
}
)");
  return s;
}

void Tiltshift::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = Tiltshift;
  runtime::ClassBuilder<S>("tempra.objects.shader.Tiltshift", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("bluramount", &S::bluramount)
      .field("center", &S::center);
}

}  // namespace tempra::objects::shader
