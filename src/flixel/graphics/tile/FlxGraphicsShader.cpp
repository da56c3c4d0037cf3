#include "flixel/graphics/tile/FlxGraphicsShader.h"

#include "platform/gl/GLDevice.h"
#include "platform/gl/ShaderProgram.h"
#include "runtime/Bind.h"

namespace flixel::graphics::tile {

const std::string& FlxGraphicsShader::defaultVertexSource() {
  static const std::string s = R"(attribute float openfl_Alpha;
attribute vec4 openfl_ColorMultiplier;
attribute vec4 openfl_ColorOffset;
attribute vec4 openfl_Position;
attribute vec2 openfl_TextureCoord;
varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;
uniform mat4 openfl_Matrix;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
attribute float alpha;
attribute vec4 colorMultiplier;
attribute vec4 colorOffset;
uniform bool hasColorTransform;
void main(void) {
  openfl_Alphav = openfl_Alpha;
  openfl_TextureCoordv = openfl_TextureCoord;
  openfl_ColorMultiplierv = vec4(1.0);
  openfl_ColorOffsetv = vec4(0.0);
  if (openfl_HasColorTransform) {
    openfl_ColorMultiplierv = openfl_ColorMultiplier;
    openfl_ColorOffsetv = openfl_ColorOffset / 255.0;
  }
  gl_Position = openfl_Matrix * openfl_Position;
  openfl_Alphav = openfl_Alpha * alpha;
  if (hasColorTransform) {
    if (openfl_HasColorTransform) {
      openfl_ColorOffsetv = openfl_ColorOffsetv * colorMultiplier + colorOffset / 255.0;
      openfl_ColorMultiplierv = openfl_ColorMultiplierv * colorMultiplier;
    } else {
      openfl_ColorOffsetv = colorOffset / 255.0;
      openfl_ColorMultiplierv = colorMultiplier;
    }
  }
}
)";
  return s;
}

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
