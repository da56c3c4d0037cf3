/*
 * Supplies the fragment source, built once and shared by the instances, and registers both
 * uniforms as script fields.
 */
#include "tempra/objects/shader/EndlessShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& EndlessShader::fragmentSource() {
  // The pull towards the centre grows with the squared distance: the corner (1, 1) is scaled by 1
  // - 0.85 * 0.5 = 0.575 and reads 0.7875 on both axes before scrolling. `fract` wraps what leaves
  // the picture.
  static const std::string s = withHeader(R"(
uniform float time;
uniform float speed;

const float LENS = 0.85;

void main()
{
  vec2 st = openfl_TextureCoordv - 0.5;
  vec2 w = 0.5 + st * (1.0 - LENS * dot(st, st));
  gl_FragColor = flixel_texture2D(bitmap, vec2(fract(w.x + time * speed / 5.0), fract(w.y - time * speed / 12.0)));
}
)");
  return s;
}

void EndlessShader::construct() { buildShader(*this, fragmentSource()); }

RUNTIME_REGISTER() {
  using S = EndlessShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.EndlessShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("time", &S::time)
      .field("speed", &S::speed);
}

}  // namespace tempra::objects::shader
