/*
 * Supplies the fragment source for a flat subtraction and builds the shader from it.
 */
#include "tempra/objects/shader/BuildingShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& BuildingShader::fragmentSource() {
  // At 0.2 a pixel (0.5, 0.4, 0.3, 1.0) becomes (0.3, 0.2, 0.1, 0.8). The alpha test keeps empty
  // pixels from going below zero, or from becoming visible when the amount is negative.
  static const std::string s = withHeader(R"(
uniform float alphaShit;

void main()
{
  vec4 color = flixel_texture2D(bitmap, openfl_TextureCoordv);
  if (color.a > 0.0)
    color -= alphaShit;
  gl_FragColor = color;
}
)");
  return s;
}

void BuildingShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = BuildingShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.BuildingShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("alphaShit", &S::alphaShit);
}

}  // namespace tempra::objects::shader
