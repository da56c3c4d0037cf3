#include "flixel/graphics/tile/FlxGraphicsShader.h"

#include "platform/gl/ShaderSource.h"
#include "runtime/Bind.h"

namespace flixel::graphics::tile {

// The device's own program is the default shader, so a sprite without a
// shader of its own and one with a default shader draw alike.
const std::string& FlxGraphicsShader::defaultVertexSource() { return platform::gl::ShaderSource::defaultVertex(); }

const std::string& FlxGraphicsShader::defaultFragmentSource() {
  return platform::gl::ShaderSource::defaultFragment();
}

void FlxGraphicsShader::construct() {
  if (!glFragmentSource || glFragmentSource->empty()) Shader::set_glFragmentSource(defaultFragmentSource());
  if (!glVertexSource || glVertexSource->empty()) Shader::set_glVertexSource(defaultVertexSource());
  _isGenerated = true;
  _initGL();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxGraphicsShader>("flixel.graphics.tile.FlxGraphicsShader", "openfl.display.Shader")
      .constructor<>();
}

}  // namespace flixel::graphics::tile
