/*
 * Supplies a fragment source that declares no uniforms of its own and registers the shader for
 * scripts.
 */
#include "tempra/objects/shader/FlipShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& FlipShader::fragmentSource() {
  // Subtracting both coordinates from 1 makes (0.25, 0.1) read (0.75, 0.9), a half turn and not a
  // mirror image.
  static const std::string s = withHeader(R"(
void main()
{
  gl_FragColor = flixel_texture2D(bitmap, vec2(1.0) - openfl_TextureCoordv);
}
)");
  return s;
}

void FlipShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlipShader>("tempra.objects.shader.FlipShader",
                                    "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>();
}

}  // namespace tempra::objects::shader
