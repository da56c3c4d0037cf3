/*
 * Holds the GLSL for a cross-shaped glow and hands it to buildShader on construction; the source
 * string is assembled once, on the first call, and shared by later instances.
 */
#include "tempra/objects/shader/BloomShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& BloomShader::fragmentSource() {
  // The nine weights add up to 0.98 and both arms include the centre, so sum reaches 1.96 times a
  // flat colour; at intensity 0.35 such an area comes out about 1.69 times as bright.
  static const std::string s = withHeader(R"(
uniform float intensity = 0.35;
uniform float blurSize = 1.0 / 512.0;

float weight(int k)
{
  if (k == 0) return 0.16;
  if (k == 1 || k == -1) return 0.15;
  if (k == 2 || k == -2) return 0.12;
  if (k == 3 || k == -3) return 0.09;
  return 0.05;
}

void main()
{
  vec2 uv = openfl_TextureCoordv;
  vec4 sum = vec4(0.0);
  for (int k = -4; k <= 4; k++)
  {
    sum += flixel_texture2D(bitmap, vec2(uv.x + float(k) * blurSize, uv.y)) * weight(k);
    sum += flixel_texture2D(bitmap, vec2(uv.x, uv.y + float(k) * blurSize)) * weight(k);
  }
  gl_FragColor = sum * intensity + flixel_texture2D(bitmap, uv);
}
)");
  return s;
}

void BloomShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = BloomShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.BloomShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("intensity", &S::intensity)
      .field("blurSize", &S::blurSize);
}

}  // namespace tempra::objects::shader
