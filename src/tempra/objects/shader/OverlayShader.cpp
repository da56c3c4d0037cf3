/*
 * Supplies the GLSL for an overlay blend of two images, builds the shader from it on construction
 * and registers the class for scripts.
 */
#include "tempra/objects/shader/OverlayShader.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

const std::string& OverlayShader::fragmentSource() {
  // A base channel up to 0.5 takes the darkening branch and a higher one the lightening branch:
  // with blend 0.5, base 0.25 gives 0.25 and base 0.75 gives 0.75, so mid-grey changes nothing.
  static const std::string s = withHeader(R"(
uniform sampler2D bitmapOverlay;

vec4 blendOverlay(vec4 base, vec4 blend)
{
  vec4 mixed = mix(1.0 - 2.0 * (1.0 - base) * (1.0 - blend), 2.0 * base * blend, step(base, vec4(0.5)));
  return mix(base, mixed, blend.a);
}

void main()
{
  vec4 base = texture2D(bitmap, openfl_TextureCoordv);
  vec4 blend = texture2D(bitmapOverlay, openfl_TextureCoordv);
  gl_FragColor = blendOverlay(base, blend);
}
)");
  return s;
}

void OverlayShader::construct() { buildShader(*this, fragmentSource()); }

// The member is null until `construct` has run; an image given earlier is dropped, not kept for
// later.
void OverlayShader::setBitmapOverlay(runtime::Ref<platform::display::BitmapData> bitmap) {
  if (bitmapOverlay) bitmapOverlay->input = std::move(bitmap);
}

RUNTIME_REGISTER() {
  using S = OverlayShader;
  runtime::ClassBuilder<S>("tempra.objects.shader.OverlayShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("bitmapOverlay", &S::bitmapOverlay)
      .method("setBitmapOverlay", &S::setBitmapOverlay);
}

}  // namespace tempra::objects::shader
