/*
 * Adds a blurred copy of the picture, gathered on circles around the pixel, to a dimmed copy of
 * the pixel itself. The constructor builds the shader first and then writes starting values, which
 * can be overwritten through the fields.
 */
#include "tempra/objects/shader/BloomShaderB.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& BloomShaderB::fragmentSource() {
  // With the constructor's values there are 8 samples, 2.25 to 18 texels out, in each of 16
  // directions. The divisor is 2 * 8 * 16 - 15 = 241 for about 129 samples, so a flat area gets
  // roughly 0.54 from the glow and 0.5 from the dimmed pixel.
  static const std::string s = withHeader(R"(
uniform float dim;
uniform float Directions;
uniform float Quality;
uniform float Size;

void main()
{
  // A count of 0 or below (a script can write any value) would step the
  // loops backwards, or not at all, and hang the GPU: the constructor's
  // counts stand in for it.
  float directions = Directions > 0.0 ? Directions : 16.0;
  float quality = Quality > 0.0 ? Quality : 8.0;
  vec2 uv = openfl_TextureCoordv;
  vec4 acc = texture2D(bitmap, uv);
  for (float d = 0.0; d < 6.28318530718; d += 6.28318530718 / directions)
  {
    for (float i = 1.0 / quality; i <= 1.0; i += 1.0 / quality)
      acc += flixel_texture2D(bitmap, uv + vec2(cos(d), sin(d)) * Size * i / openfl_TextureSize);
  }
  acc /= dim * quality * directions - 15.0;
  gl_FragColor = flixel_texture2D(bitmap, uv) / dim + acc;
}
)");
  return s;
}

void BloomShaderB::construct() {
  buildShader(*this, fragmentSource());
  // These writes need the uniforms that buildShader sets up. Quality and Directions repeat the
  // fallback counts in the source, so change both together.
  writeSingle(Size.get(), runtime::Dynamic(18.0));
  writeSingle(Quality.get(), runtime::Dynamic(8.0));
  writeSingle(dim.get(), runtime::Dynamic(2.0));
  writeSingle(Directions.get(), runtime::Dynamic(16.0));
}

RUNTIME_REGISTER() {
  using S = BloomShaderB;
  runtime::ClassBuilder<S>("tempra.objects.shader.BloomShaderB", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("dim", &S::dim)
      .field("Directions", &S::Directions)
      .field("Quality", &S::Quality)
      .field("Size", &S::Size);
}

}  // namespace tempra::objects::shader
