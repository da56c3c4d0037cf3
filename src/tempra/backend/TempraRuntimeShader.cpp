/*
 * Sends the run-time shader's program creation through TempraShader's build-and-retry helper, so
 * both shader classes share one fallback path.
 */
#include "tempra/backend/TempraRuntimeShader.h"

#include "runtime/Bind.h"
#include "tempra/backend/TempraShader.h"

namespace tempra::backend {

void TempraRuntimeShader::_createGLProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  TempraShader::buildOrFallBack(vertexSource, fragmentSource, [this](const std::string& v, const std::string& f) {
    // The qualified name reaches the base class's version; an unqualified call would re-enter this
    // override.
    FlxRuntimeShader::_createGLProgram(v, f);
  });
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<TempraRuntimeShader>("tempra.backend.TempraRuntimeShader",
                                             "flixel.addons.display.FlxRuntimeShader")
      .constructor<std::optional<std::string>, std::optional<std::string>>();
}

}  // namespace tempra::backend
