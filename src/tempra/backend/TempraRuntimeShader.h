#pragma once
// A shader whose GLSL arrives at run time, with the same protection as
// `TempraShader`: a rejected fragment stage is reported and replaced by the
// pass-through fragment.

#include "flixel/addons/display/FlxRuntimeShader.h"

namespace tempra::backend {

class TempraRuntimeShader : public flixel::addons::display::FlxRuntimeShader {
  RUNTIME_OBJECT(TempraRuntimeShader)
 public:
  void _createGLProgram(const std::string& vertexSource, const std::string& fragmentSource) override;
};

}  // namespace tempra::backend
