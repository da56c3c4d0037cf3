#pragma once
// GLSL text as content shaders write it (`texture2D`, `gl_FragColor`,
// `attribute`/`varying`, no `#version`) made ready for the context, and the
// batch shader's texts: the headers and bodies that the "#pragma header" and
// "#pragma body" markers stand for, the two default sources with their
// markers, and those defaults filled in, which are the device's own program.

#include <string>

namespace platform::gl {

class ShaderSource {
 public:
  // A source without a `#version` line is compiled as GLSL 1.20: 1.10 (the
  // default) refuses the uniform initialisers and array constructors game
  // shaders use. Bare `precision` statements, which 1.20 lacks, are kept
  // behind GL_ES, and the precision words are defined empty, since 1.20
  // reserves them.
  static std::string prepare(const std::string& source);

  static const std::string& fragmentHeader();
  static const std::string& fragmentBody();
  static const std::string& vertexHeader();
  static const std::string& vertexBody();
  // With their markers.
  static const std::string& defaultFragmentTemplate();
  static const std::string& defaultVertexTemplate();
  // Every "#pragma header", then every "#pragma body", replaced, wherever
  // they stand.
  static std::string substitute(const std::string& text, const std::string& header, const std::string& body);

  // The default batch program: per-vertex alpha and colour transform over
  // premultiplied textures.
  static const std::string& defaultVertex();
  static const std::string& defaultFragment();

  // A batch text with its colour-transform switches made constants (no
  // transform on the object or the batch), so the compiler drops the
  // transform path and the multiplier and offset it interpolates. For
  // untinted batches of the default program: the same pixels, fewer values
  // a fragment.
  static std::string untinted(const std::string& text);
  static const std::string& untintedVertex();
  static const std::string& untintedFragment();
};

}  // namespace platform::gl
