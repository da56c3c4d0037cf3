#pragma once
// The default batch shader: the texture sampled with per-vertex alpha and
// colour transform over premultiplied colours. Content shaders derive from
// it and may install their own sources before `construct`; the batches set
// the inputs by name (`alpha`, `colorMultiplier`, `colorOffset` per vertex,
// `hasTransform`, `hasColorTransform`, the `bitmap` sampler), and
// `flixel_texture2D` stays available to custom fragment bodies.

#include <memory>
#include <string>

#include "runtime/Object.h"

namespace platform::gl {
class GLDevice;
class ShaderProgram;
}  // namespace platform::gl

namespace flixel::graphics::tile {

class FlxGraphicsShader : public runtime::Object {
  RUNTIME_OBJECT(FlxGraphicsShader)
 public:
  static const std::string& defaultVertexSource();
  static const std::string& defaultFragmentSource();

  // Empty sources become the defaults.
  void construct();

  // Compiled on first use on `device`, again when a source changed. Throws
  // runtime::Error with the compiler's log when a source does not compile.
  platform::gl::ShaderProgram& program(platform::gl::GLDevice& device);

  std::string glVertexSource;
  std::string glFragmentSource;

 private:
  std::shared_ptr<platform::gl::ShaderProgram> program_;
  platform::gl::GLDevice* compiledOn_ = nullptr;
  std::string compiledVertex_;
  std::string compiledFragment_;
};

}  // namespace flixel::graphics::tile
