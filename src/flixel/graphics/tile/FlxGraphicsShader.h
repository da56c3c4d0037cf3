#pragma once
// The default batch shader: the texture sampled with per-vertex alpha and
// colour transform over premultiplied colours. Content shaders derive from
// it and may install their own sources before `construct`; the batches set
// the inputs by name (`alpha`, `colorMultiplier`, `colorOffset` per vertex,
// `hasTransform`, `hasColorTransform`, the `bitmap` sampler), and
// `flixel_texture2D` stays available to custom fragment bodies.

#include <string>

#include "platform/display/Shader.h"

namespace flixel::graphics::tile {

class FlxGraphicsShader : public platform::display::Shader {
  RUNTIME_OBJECT(FlxGraphicsShader)
 public:
  static const std::string& defaultVertexSource();
  static const std::string& defaultFragmentSource();

  // Sources not set, or empty, become the defaults; then the sources are
  // scanned for their parameters.
  void construct();
};

}  // namespace flixel::graphics::tile
