#pragma once
// The game's batch shader: a program whose fragment stage the driver
// rejects is reported in a box and replaced by a pass-through fragment, so
// the sprite keeps drawing unchanged instead of the game stopping.

#include <functional>
#include <string>

#include "flixel/graphics/tile/FlxGraphicsShader.h"

namespace tempra::backend {

class TempraShader : public flixel::graphics::tile::FlxGraphicsShader {
  RUNTIME_OBJECT(TempraShader)
 public:
  // A whole fragment shader that draws the sprite as it is.
  static const std::string _templateFrag;

  std::string toString() const override;
  void _createGLProgram(const std::string& vertexSource, const std::string& fragmentSource) override;

  // `build` with these sources; when it fails, the box "Shader Crash!" with
  // the error's text, the log, and `build` again with the pass-through
  // fragment, whose failure is left to the caller.
  static void buildOrFallBack(const std::string& vertexSource, const std::string& fragmentSource,
                              const std::function<void(const std::string&, const std::string&)>& build);
};

}  // namespace tempra::backend
