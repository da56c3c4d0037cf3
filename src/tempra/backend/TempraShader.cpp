/*
 * Builds a GL program through a caller-supplied step and runs that step again with a stock
 * fragment if the first run throws. The step is a parameter because each shader class has to call
 * its own base class, which a shared static helper cannot do for it.
 */
#include "tempra/backend/TempraShader.h"

#include "platform/gl/ShaderSource.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tempra/utils/CoolUtil.h"

namespace tempra::backend {

const std::string TempraShader::_templateFrag =
    platform::gl::ShaderSource::fragmentHeader() +
    "\r\n\t\tvoid main() \r\n        {\r\n\t\t\tgl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);\r\n"
    "\t\t}\r\n\r\n    ";

std::string TempraShader::toString() const { return "TempraShader"; }

void TempraShader::buildOrFallBack(const std::string& vertexSource, const std::string& fragmentSource,
                                   const std::function<void(const std::string&, const std::string&)>& build) {
  try {
    build(vertexSource, fragmentSource);
    return;
  } catch (const runtime::Error& e) {
    // The box also writes the text to the log.
    utils::CoolUtil::doPopUp("Shader Crash!", e.value().toString());
  }
  // A runtime::Error is what leads here; other exception types leave from the first build. The
  // vertex source is reused unchanged, so an error in it is thrown again.
  build(vertexSource, _templateFrag);
}

void TempraShader::_createGLProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  buildOrFallBack(vertexSource, fragmentSource, [this](const std::string& v, const std::string& f) {
    FlxGraphicsShader::_createGLProgram(v, f);
  });
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<TempraShader>("tempra.backend.TempraShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<>()
      .staticField("_templateFrag", &TempraShader::_templateFrag);
}

}  // namespace tempra::backend
