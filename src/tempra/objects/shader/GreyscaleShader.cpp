/*
 * Replaces red, green and blue with one weighted sum.
 */
#include "tempra/objects/shader/GreyscaleShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& GreyscaleShader::fragmentSource() {
  // The weights add up to 1, so white stays white and greys keep their level; pure green becomes
  // 0.587 and pure blue 0.114.
  static const std::string s = withHeader(R"(
void main()
{
  vec4 t = texture2D(bitmap, openfl_TextureCoordv);
  float g = 0.299 * t.r + 0.587 * t.g + 0.114 * t.b;
  gl_FragColor = vec4(g, g, g, t.a);
}
)");
  return s;
}

void GreyscaleShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = GreyscaleShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.GreyscaleShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>();
}

}  // namespace tempra::objects::shader
