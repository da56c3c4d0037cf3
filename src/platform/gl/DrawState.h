#pragma once
// Everything that is constant across one batch: texture, program, blending,
// filtering, the canvas-to-target transform, the display object's own alpha
// and colour transform, and the clip.

#include "platform/geom/Matrix.h"
#include "platform/gl/BlendMode.h"
#include "platform/gl/Clip.h"
#include "platform/gl/TextureWrap.h"

namespace platform::gl {

class Texture;
class ShaderProgram;

struct DrawState {
  Texture* texture = nullptr;
  // Null: the device's default batch program.
  ShaderProgram* program = nullptr;
  BlendMode blend = BlendMode::Normal;
  // Linear filtering; nearest otherwise.
  bool smoothing = false;
  TextureWrap wrap = TextureWrap::Keep;
  // Canvas coordinates to target pixels (camera position, zoom, rotation and
  // the scale mode's factor).
  geom::Matrix matrix;
  // The batch carries colour multipliers or offsets: sets the program's
  // `hasColorTransform` uniform. `hasTransform` is always set.
  bool colored = false;
  // The `openfl_Alpha`, `openfl_ColorMultiplier`, `openfl_ColorOffset`
  // attributes and `openfl_HasColorTransform` uniform: the canvas itself.
  float objectAlpha = 1;
  bool objectHasColorTransform = false;
  float objectMultiplier[4] = {1, 1, 1, 1};
  float objectOffset[4] = {0, 0, 0, 0};
  Clip clip;
};

}  // namespace platform::gl
