#pragma once
// One batch of a camera's frame: everything drawn with one texture, shader,
// blend mode and filtering, rendered as one draw call. Batches live forever:
// they move between a camera's stack and the free lists shared by all
// cameras, linked through `next` (the stack) and `nextTyped` (per kind).

#include <cstdint>
#include <optional>

#include "flixel/graphics/tile/FlxDrawItemType.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "runtime/Object.h"

namespace flixel {
class FlxCamera;
}
namespace flixel::graphics {
class FlxGraphic;
}
namespace flixel::graphics::frames {
class FlxFrame;
}

namespace flixel::graphics::tile {

class FlxDrawBaseItem : public runtime::Object {
  RUNTIME_OBJECT(FlxDrawBaseItem)
 public:
  using BlendMode = std::optional<platform::display::BlendMode>;

  // Non-empty batches rendered this frame; the game resets it every frame.
  static int32_t drawCalls;

  virtual void reset();
  virtual void dispose();
  virtual void render(FlxCamera* camera);
  virtual void addQuad(frames::FlxFrame* frame, const platform::geom::Matrix& matrix,
                       const platform::geom::ColorTransform* transform = nullptr) {}
  virtual int32_t get_numVertices() const { return 0; }
  virtual int32_t get_numTriangles() const { return 0; }

  // Whether the batch carries per-vertex tint lists.
  bool get_tinted() const { return colored || hasColorOffsets; }

  FlxDrawBaseItem* nextTyped = nullptr;
  FlxDrawBaseItem* next = nullptr;
  runtime::Ref<FlxGraphic> graphics;
  bool antialiasing = false;
  bool colored = false;
  bool hasColorOffsets = false;
  BlendMode blend;
  FlxDrawItemType type = FlxDrawItemType::TILES;
};

}  // namespace flixel::graphics::tile
