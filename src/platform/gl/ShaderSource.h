#pragma once
// GLSL text as content shaders write it (`texture2D`, `gl_FragColor`,
// `attribute`/`varying`, no `#version`) made ready for the context, and the
// device's own default batch program.

#include <string>

namespace platform::gl {

class ShaderSource {
 public:
  // A source without a `#version` line is compiled as GLSL 1.20: 1.10 (the
  // default) refuses the uniform initialisers and array constructors game
  // shaders use. Bare `precision` statements, which 1.20 lacks, are kept
  // behind GL_ES.
  static std::string prepare(const std::string& source);

  // The default batch program: per-vertex alpha and colour transform over
  // premultiplied textures.
  static const std::string& defaultVertex();
  static const std::string& defaultFragment();
};

}  // namespace platform::gl
