/*
 * Splits red and blue apart towards the edges of the picture, by an amount that is set at
 * construction and can be changed later.
 */
#include "tempra/objects/shader/Abberation.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

// Each axis is cubed by itself, which keeps its sign. At the right edge d.x is 0.5 and its cube
// 0.125, so an amount of 0.1 shifts by 0.0125; the centre does not move.
const std::string& Abberation::fragmentSource() {
  static const std::string s = withHeader(R"(
uniform float aberrationAmount;

void main()
{
  vec2 uv = openfl_TextureCoordv;
  vec2 d = uv - vec2(0.5);
  vec2 a = aberrationAmount * d * d * d;
  gl_FragColor = vec4(flixel_texture2D(bitmap, uv - a).r,
                      flixel_texture2D(bitmap, uv).g,
                      flixel_texture2D(bitmap, uv + a).b,
                      1.0);
}
)");
  return s;
}

// The shader is built first because the write goes to its parameter.
void Abberation::construct(double amount) {
  buildShader(*this, fragmentSource());
  writeSingle(aberrationAmount.get(), runtime::Dynamic(amount));
}

void Abberation::setChrom(double amount) { writeSingle(aberrationAmount.get(), runtime::Dynamic(amount)); }

RUNTIME_REGISTER() {
  using S = Abberation;
  runtime::ClassBuilder<S>("tempra.objects.shader.Abberation", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<double>({0.0})
      .field("aberrationAmount", &S::aberrationAmount)
      .method("setChrom", &S::setChrom, {0.1});
}

}  // namespace tempra::objects::shader
