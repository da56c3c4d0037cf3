#include "platform/gl/ShaderSource.h"

#include <regex>

namespace platform::gl {

namespace {

bool hasVersion(const std::string& source) {
  size_t i = source.find_first_not_of(" \t\r\n");
  return i != std::string::npos && source.compare(i, 8, "#version") == 0;
}

}  // namespace

std::string ShaderSource::prepare(const std::string& source) {
  if (hasVersion(source)) return source;
  static const std::regex precision(R"((^|\n)([ \t]*precision[ \t]+\w+[ \t]+\w+[ \t]*;))");
  std::string body = std::regex_replace(source, precision, "$1#ifdef GL_ES\n$2\n#endif");
  // The line directive keeps compiler messages on the author's line numbers.
  return "#version 120\n#line 1\n" + body;
}

const std::string& ShaderSource::defaultVertex() {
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
      openfl_ColorMultiplierv *= colorMultiplier;
    } else {
      openfl_ColorOffsetv = colorOffset / 255.0;
      openfl_ColorMultiplierv = colorMultiplier;
    }
  }
}
)";
  return s;
}

const std::string& ShaderSource::defaultFragment() {
  static const std::string s = R"(varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
uniform sampler2D bitmap;
uniform bool hasTransform;
uniform bool hasColorTransform;
vec4 batchTexture(sampler2D tex, vec2 coord) {
  vec4 color = texture2D(tex, coord);
  if (!(hasTransform || openfl_HasColorTransform)) return color;
  if (color.a == 0.0) return vec4(0.0);
  if (openfl_HasColorTransform || hasColorTransform) {
    color = vec4(color.rgb / color.a, color.a);
    color = clamp(openfl_ColorOffsetv + color * vec4(openfl_ColorMultiplierv.rgb, 1.0), 0.0, 1.0);
    if (color.a == 0.0) return vec4(0.0);
    return vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);
  }
  return color * openfl_Alphav;
}
void main(void) {
  gl_FragColor = batchTexture(bitmap, openfl_TextureCoordv);
}
)";
  return s;
}

}  // namespace platform::gl
