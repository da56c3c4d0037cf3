/*
 * Darkens the picture with noise that is reshuffled as time passes, and keeps that time in its own
 * `iTime` parameter. Construction builds the shader and sets the starting values; `update` then
 * has to run each frame.
 */
#include "tempra/objects/shader/TVStatic.h"

#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

// A floor above the ceiling (`imtoolazytonamethis` over 0.5) would make the
// clamp meaningless; the strength then sits at the ceiling.
const std::string& TVStatic::fragmentSource() {
  // The noise less 0.1 runs from -0.1 to 0.9, so a few texels brighten: at strength 0.8 and
  // multiplier 1 the change lies between 0.08 brighter and 0.72 darker. At time 0 the noise is the
  // same everywhere and the picture is only 0.03 brighter.
  static const std::string s = withHeader(R"(
uniform float iTime;
uniform float strengthMulti;
uniform float imtoolazytonamethis;

const float MIN_STRENGTH = 0.3;
const float MAX_STRENGTH = 0.8;
const float SPEED = 20.0;

float rnd(vec2 v)
{
  return fract(sin(dot(v, vec2(10.998, 98.233))) * 12433.14159265359);
}

void main()
{
  vec2 uv = openfl_TextureCoordv;
  vec2 u2 = fract(uv * fract(sin(iTime * SPEED)));
  float floorStrength = MIN_STRENGTH + imtoolazytonamethis;
  float strength = floorStrength > MAX_STRENGTH ? MAX_STRENGTH : clamp(sin(iTime / 2.0), floorStrength, MAX_STRENGTH);
  float s = (rnd(u2) - 0.1) * strength * strengthMulti;
  gl_FragColor = vec4(flixel_texture2D(bitmap, uv).rgb - vec3(s), 1.0);
}
)");
  return s;
}

void TVStatic::construct() {
  // Comes first because it fills in the parameters; the writes below do nothing on a null one.
  buildShader(*this, fragmentSource());
  writeSingle(iTime.get(), runtime::Dynamic(0.0));
  writeSingle(strengthMulti.get(), runtime::Dynamic(1.0));
  writeSingle(imtoolazytonamethis.get(), runtime::Dynamic(0.0));
}

void TVStatic::update(double elapsed) {
  writeElement(iTime.get(), 0, runtime::Dynamic(readElement(iTime.get(), 0) + elapsed));
}

RUNTIME_REGISTER() {
  using S = TVStatic;
  runtime::ClassBuilder<S>("tempra.objects.shader.TVStatic", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .method("update", &S::update)
      .field("iTime", &S::iTime)
      .field("strengthMulti", &S::strengthMulti)
      .field("imtoolazytonamethis", &S::imtoolazytonamethis);
}

}  // namespace tempra::objects::shader
