/*
 * Replaces each channel with one minus its value, in a single texture read.
 */
#include "tempra/objects/shader/InvertShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& InvertShader::fragmentSource() {
  // Alpha is inverted like the colours: opaque white (1, 1, 1, 1) becomes all zeros, and fully
  // transparent black becomes opaque white.
  static const std::string s = withHeader(R"(
void main()
{
  vec4 t = texture2D(bitmap, openfl_TextureCoordv);
  gl_FragColor = vec4(1.0 - t.r, 1.0 - t.g, 1.0 - t.b, 1.0 - t.a);
}
)");
  return s;
}

void InvertShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = InvertShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.InvertShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>();
}

}  // namespace tempra::objects::shader
