/*
 * Holds the GLSL that blacks out alternate rows and builds the shader from it.
 */
#include "tempra/objects/shader/ScanlineShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& ScanlineShader::fragmentSource() {
  // Rows are counted in the texture, not on the screen, so the lines scale with the sprite. At
  // height 4, v 0.125 falls in row 0 and turns black, while v 0.375 falls in row 1 and is kept.
  static const std::string s = withHeader(R"(
uniform bool lockAlpha;

void main()
{
  vec2 uv = openfl_TextureCoordv;
  vec4 texel = texture2D(bitmap, uv);
  if (mod(floor(uv.y * openfl_TextureSize.y), 2.0) == 0.0)
    gl_FragColor = vec4(0.0, 0.0, 0.0, lockAlpha ? texel.a : 1.0);
  else
    gl_FragColor = texel;
}
)");
  return s;
}

void ScanlineShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = ScanlineShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.ScanlineShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("lockAlpha", &S::lockAlpha);
}

}  // namespace tempra::objects::shader
