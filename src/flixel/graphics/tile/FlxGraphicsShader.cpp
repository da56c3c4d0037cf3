#include "flixel/graphics/tile/FlxGraphicsShader.h"

#include "platform/gl/GLDevice.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/ShaderSource.h"
#include "runtime/Bind.h"

namespace flixel::graphics::tile {

// The vertex stage is the device's own; only the fragment stage names its
// sampling function the way content shaders call it.
const std::string& FlxGraphicsShader::defaultVertexSource() { return platform::gl::ShaderSource::defaultVertex(); }

const std::string& FlxGraphicsShader::defaultFragmentSource() {
  static const std::string s = R"(varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
uniform sampler2D bitmap;
uniform bool hasTransform;
uniform bool hasColorTransform;
vec4 flixel_texture2D(sampler2D bitmap, vec2 coord) {
  vec4 color = texture2D(bitmap, coord);
  if (!hasTransform && !openfl_HasColorTransform) return color;
  if (color.a == 0.0) return vec4(0.0, 0.0, 0.0, 0.0);
  if (openfl_HasColorTransform || hasColorTransform) {
    color = vec4(color.rgb / color.a, color.a);
    color = clamp(openfl_ColorOffsetv + color * vec4(openfl_ColorMultiplierv.rgb, 1.0), 0.0, 1.0);
    if (color.a == 0.0) return vec4(0.0, 0.0, 0.0, 0.0);
    return vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);
  }
  return color * openfl_Alphav;
}
void main(void) {
  gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);
}
)";
  return s;
}

void FlxGraphicsShader::construct() {
  if (glFragmentSource.empty()) glFragmentSource = defaultFragmentSource();
  if (glVertexSource.empty()) glVertexSource = defaultVertexSource();
}

platform::gl::ShaderProgram& FlxGraphicsShader::program(platform::gl::GLDevice& device) {
  if (!program_ || compiledOn_ != &device || compiledVertex_ != glVertexSource ||
      compiledFragment_ != glFragmentSource) {
    program_ = device.createProgram(glVertexSource, glFragmentSource);
    compiledOn_ = &device;
    compiledVertex_ = glVertexSource;
    compiledFragment_ = glFragmentSource;
  }
  return *program_;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxGraphicsShader>("flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .field("glVertexSource", &FlxGraphicsShader::glVertexSource)
      .field("glFragmentSource", &FlxGraphicsShader::glFragmentSource);
}

}  // namespace flixel::graphics::tile
