/*
 * Supplies the batch shader's GLSL texts and prepares shader text for the compiler. The default
 * sources are made by putting the headers and bodies into templates at their markers, and the
 * untinted ones by rewriting those results. The vertex and fragment texts depend on each other:
 * varyings and switches must agree in name and type, and the fragment side reads the transform
 * varyings only under switches that make the vertex side write them. Derived texts are built at
 * the first call and kept, so the returned references stay valid.
 */
#include "platform/gl/ShaderSource.h"

#include <regex>

namespace platform::gl {

namespace {

// Only spaces, tabs and line breaks may stand before the directive for it to count; an empty or
// blank source has none.
bool hasVersion(const std::string& source) {
  size_t i = source.find_first_not_of(" \t\r\n");
  return i != std::string::npos && source.compare(i, 8, "#version") == 0;
}

void replaceAll(std::string& text, const std::string& marker, const std::string& by) {
  // The search goes on after the inserted text, so a replacement that contains the marker is not
  // expanded again and the loop ends.
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size()))
    text.replace(at, marker.size(), by);
}

}  // namespace

std::string ShaderSource::prepare(const std::string& source) {
  if (hasVersion(source)) return source;
  // The first group is the start of the text or the line break before the statement, and is put
  // back ahead of the #ifdef, which must begin its own line. "precision mediump float;" ends up
  // between #ifdef GL_ES and #endif.
  static const std::regex precision(R"((^|\n)([ \t]*precision[ \t]+\w+[ \t]+\w+[ \t]*;))");
  std::string body = std::regex_replace(source, precision, "$1#ifdef GL_ES\n$2\n#endif");
  // The line directive keeps compiler messages on the author's line numbers.
  return "#version 120\n#define lowp\n#define mediump\n#define highp\n#line 1\n" + body;
}

std::string ShaderSource::substitute(const std::string& text, const std::string& header, const std::string& body) {
  std::string out = text;
  // The header goes in first, so a body marker inside the header text would be filled as well.
  // Text without markers comes back unchanged.
  replaceAll(out, "#pragma header", header);
  replaceAll(out, "#pragma body", body);
  return out;
}

const std::string& ShaderSource::fragmentHeader() {
  static const std::string s =
      "varying float openfl_Alphav;\n"
      "\t\tvarying vec4 openfl_ColorMultiplierv;\n"
      "\t\tvarying vec4 openfl_ColorOffsetv;\n"
      "\t\tvarying vec2 openfl_TextureCoordv;\n"
      "\n"
      "\t\tuniform bool openfl_HasColorTransform;\n"
      "\t\tuniform vec2 openfl_TextureSize;\n"
      "\t\tuniform sampler2D bitmap;\n"
      "\n"
      "\t\tuniform bool hasTransform;  // TODO: Is this still needed? Apparently, yes!\n"
      "\t\tuniform bool hasColorTransform;\n"
      "\t\tvec4 flixel_texture2D(sampler2D bitmap, vec2 coord)\n"
      "\t\t{\n"
      "\t\t\tvec4 color = texture2D(bitmap, coord);\n"
      "\t\t\tif (!(hasTransform || openfl_HasColorTransform))\n"
      "\t\t\t\treturn color;\n"
      "\t\t\t\n"
      "\t\t\tif (color.a == 0.0)\n"
      "\t\t\t\treturn vec4(0.0, 0.0, 0.0, 0.0);\n"
      "\t\t\t\n"
      "\t\t\tif (openfl_HasColorTransform || hasColorTransform)\n"
      "\t\t\t{\n"
      "\t\t\t\tcolor = vec4 (color.rgb / color.a, color.a);\n"
      "\t\t\t\tvec4 mult = vec4 (openfl_ColorMultiplierv.rgb, 1.0);\n"
      "\t\t\t\tcolor = clamp (openfl_ColorOffsetv + (color * mult), 0.0, 1.0);\n"
      "\t\t\t\t\n"
      "\t\t\t\tif (color.a == 0.0)\n"
      "\t\t\t\t\treturn vec4 (0.0, 0.0, 0.0, 0.0);\n"
      "\t\t\t\t\n"
      "\t\t\t\treturn vec4 (color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);\n"
      "\t\t\t}\n"
      "\t\t\t\n"
      "\t\t\treturn color * openfl_Alphav;\n"
      "\t\t}\n"
      "\t";
  return s;
}

// The same arithmetic written inline, with the multiplier as a diagonal matrix whose alpha entry
// is fixed at 1. It looks only at openfl_HasColorTransform, not hasColorTransform. The default
// fragment template has no body marker, so this text reaches only sources that carry one.
const std::string& ShaderSource::fragmentBody() {
  static const std::string s =
      "vec4 color = texture2D (bitmap, openfl_TextureCoordv);\n"
      "\n"
      "\t\tif (color.a == 0.0) {\n"
      "\n"
      "\t\t\tgl_FragColor = vec4 (0.0, 0.0, 0.0, 0.0);\n"
      "\n"
      "\t\t} else if (openfl_HasColorTransform) {\n"
      "\n"
      "\t\t\tcolor = vec4 (color.rgb / color.a, color.a);\n"
      "\n"
      "\t\t\tmat4 colorMultiplier = mat4 (0);\n"
      "\t\t\tcolorMultiplier[0][0] = openfl_ColorMultiplierv.x;\n"
      "\t\t\tcolorMultiplier[1][1] = openfl_ColorMultiplierv.y;\n"
      "\t\t\tcolorMultiplier[2][2] = openfl_ColorMultiplierv.z;\n"
      "\t\t\tcolorMultiplier[3][3] = 1.0; // openfl_ColorMultiplierv.w;\n"
      "\n"
      "\t\t\tcolor = clamp (openfl_ColorOffsetv + (color * colorMultiplier), 0.0, 1.0);\n"
      "\n"
      "\t\t\tif (color.a > 0.0) {\n"
      "\n"
      "\t\t\t\tgl_FragColor = vec4 (color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);\n"
      "\n"
      "\t\t\t} else {\n"
      "\n"
      "\t\t\t\tgl_FragColor = vec4 (0.0, 0.0, 0.0, 0.0);\n"
      "\n"
      "\t\t\t}\n"
      "\n"
      "\t\t} else {\n"
      "\n"
      "\t\t\tgl_FragColor = color * openfl_Alphav;\n"
      "\n"
      "\t\t}";
  return s;
}

// Declares two sets of alpha, multiplier and offset, with and without the openfl_ prefix, which
// the vertex body combines into one set of varyings.
const std::string& ShaderSource::vertexHeader() {
  static const std::string s =
      "attribute float openfl_Alpha;\n"
      "\t\tattribute vec4 openfl_ColorMultiplier;\n"
      "\t\tattribute vec4 openfl_ColorOffset;\n"
      "\t\tattribute vec4 openfl_Position;\n"
      "\t\tattribute vec2 openfl_TextureCoord;\n"
      "\n"
      "\t\tvarying float openfl_Alphav;\n"
      "\t\tvarying vec4 openfl_ColorMultiplierv;\n"
      "\t\tvarying vec4 openfl_ColorOffsetv;\n"
      "\t\tvarying vec2 openfl_TextureCoordv;\n"
      "\n"
      "\t\tuniform mat4 openfl_Matrix;\n"
      "\t\tuniform bool openfl_HasColorTransform;\n"
      "\t\tuniform vec2 openfl_TextureSize;\n"
      "\n"
      "\t\tattribute float alpha;\n"
      "\t\tattribute vec4 colorMultiplier;\n"
      "\t\tattribute vec4 colorOffset;\n"
      "\t\tuniform bool hasColorTransform;\n"
      "\t";
  return s;
}

// The two alphas multiply, and offsets are scaled from 0..255 to 0..1. With both switches on, the
// openfl_ transform applies first and the other on top of it, so the first offset is scaled by the
// second multiplier: offsets of 51 and 51 with a second multiplier of 0.5 give 0.2 * 0.5 + 0.2 =
// 0.3. With both off, the multiplier and offset varyings are not written.
const std::string& ShaderSource::vertexBody() {
  static const std::string s =
      "openfl_Alphav = openfl_Alpha;\n"
      "\t\topenfl_TextureCoordv = openfl_TextureCoord;\n"
      "\n"
      "\t\tif (openfl_HasColorTransform) {\n"
      "\n"
      "\t\t\topenfl_ColorMultiplierv = openfl_ColorMultiplier;\n"
      "\t\t\topenfl_ColorOffsetv = openfl_ColorOffset / 255.0;\n"
      "\n"
      "\t\t}\n"
      "\n"
      "\t\tgl_Position = openfl_Matrix * openfl_Position;\n"
      "\n"
      "\t\topenfl_Alphav = openfl_Alpha * alpha;\n"
      "\t\t\n"
      "\t\tif (hasColorTransform)\n"
      "\t\t{\n"
      "\t\t\tif (openfl_HasColorTransform)\n"
      "\t\t\t{\n"
      "\t\t\t\topenfl_ColorOffsetv = (openfl_ColorOffsetv * colorMultiplier) + (colorOffset / 255.0);\n"
      "\t\t\t\topenfl_ColorMultiplierv *= colorMultiplier;\n"
      "\t\t\t}\n"
      "\t\t\telse\n"
      "\t\t\t{\n"
      "\t\t\t\topenfl_ColorOffsetv = colorOffset / 255.0;\n"
      "\t\t\t\topenfl_ColorMultiplierv = colorMultiplier;\n"
      "\t\t\t}\n"
      "\t\t}\n"
      "\t";
  return s;
}

const std::string& ShaderSource::defaultFragmentTemplate() {
  static const std::string s =
      "\n"
      "\t\t#pragma header\n"
      "\n"
      "\t\tvoid main(void)\n"
      "\t\t{\n"
      "\t\t\tgl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);\n"
      "\t\t}\n"
      "\t";
  return s;
}

const std::string& ShaderSource::defaultVertexTemplate() {
  static const std::string s =
      "#pragma header\n"
      "\n"
      "\t\tvoid main(void) {\n"
      "\n"
      "\t\t\t#pragma body\n"
      "\n"
      "\t\t}";
  return s;
}

const std::string& ShaderSource::defaultVertex() {
  static const std::string s = substitute(defaultVertexTemplate(), vertexHeader(), vertexBody());
  return s;
}

const std::string& ShaderSource::defaultFragment() {
  static const std::string s = substitute(defaultFragmentTemplate(), fragmentHeader(), fragmentBody());
  return s;
}

// The match is on the exact declaration, so text that spaces or words it differently keeps its
// uniforms. hasTransform becomes true, not false, because flixel_texture2D would otherwise return
// the bare texel and lose the vertex alpha. A replaced switch is no longer a uniform, so the
// program has nothing of that name to set.
std::string ShaderSource::untinted(const std::string& text) {
  std::string out = text;
  replaceAll(out, "uniform bool openfl_HasColorTransform;", "const bool openfl_HasColorTransform = false;");
  replaceAll(out, "uniform bool hasColorTransform;", "const bool hasColorTransform = false;");
  replaceAll(out, "uniform bool hasTransform;", "const bool hasTransform = true;");
  return out;
}

// Made from the finished default text, so a change to the header or body carries over, provided
// the switch declarations keep their wording.
const std::string& ShaderSource::untintedVertex() {
  static const std::string s = untinted(defaultVertex());
  return s;
}

const std::string& ShaderSource::untintedFragment() {
  static const std::string s = untinted(defaultFragment());
  return s;
}

}  // namespace platform::gl
