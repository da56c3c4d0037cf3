/*
 * Builds a shader that samples the texture four times per pixel, once for each output channel.
 */
#include "tempra/objects/shader/ChromaticAberrationShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& ChromaticAberrationShader::fragmentSource() {
  // The offset is subtracted from the coordinate, so a positive one moves its channel to the
  // right: 0.01 on a texture 400 wide is 4 texels. Plain texture2D skips the sprite alpha and
  // colour transform that flixel_texture2D applies.
  static const std::string s = withHeader(R"(
uniform float rOffset;
uniform float gOffset;
uniform float bOffset;

void main()
{
  vec2 uv = openfl_TextureCoordv;
  gl_FragColor = vec4(texture2D(bitmap, uv - vec2(rOffset, 0.0)).r,
                      texture2D(bitmap, uv - vec2(gOffset, 0.0)).g,
                      texture2D(bitmap, uv - vec2(bOffset, 0.0)).b,
                      texture2D(bitmap, uv).a);
}
)");
  return s;
}

void ChromaticAberrationShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = ChromaticAberrationShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.ChromaticAberrationShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("rOffset", &S::rOffset)
      .field("gOffset", &S::gOffset)
      .field("bOffset", &S::bOffset);
}

}  // namespace tempra::objects::shader
