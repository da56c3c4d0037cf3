#pragma once
// A batch of textured rectangles, one per drawn frame: the frame's rectangle
// in the texture, its 2 x 3 matrix, four corner alphas and, for tinted
// batches, four corner multipliers and offsets. The lists keep their storage
// across frames.

#include <vector>

#include "flixel/graphics/tile/FlxDrawBaseItem.h"
#include "flixel/graphics/tile/FlxGraphicsShader.h"

namespace flixel::graphics::tile {


class FlxDrawQuadsItem : public FlxDrawBaseItem {
  RUNTIME_OBJECT(FlxDrawQuadsItem)
 public:
  static constexpr int32_t VERTICES_PER_QUAD = 4;

  FlxDrawQuadsItem() { type = FlxDrawItemType::TILES; }

  void reset() override;
  void dispose() override;
  // Nothing for an empty batch. Throws "Attempted to render an invalid
  // FlxDrawItem, did you destroy a cached sprite?" when the batch has no
  // shader of its own and its graphic was destroyed.
  void render(FlxCamera* camera) override;
  void addQuad(frames::FlxFrame* frame, const platform::geom::Matrix& matrix,
               const platform::geom::ColorTransform* transform = nullptr) override;

  size_t quadCount() const { return rects.size() / 4; }

  runtime::Ref<FlxGraphicsShader> shader;
  std::vector<float> rects;
  std::vector<float> transforms;
  std::vector<float> alphas;
  // Made on the first tinted quad; empty (not null) while untinted.
  std::vector<float> colorMultipliers;
  std::vector<float> colorOffsets;
};

}  // namespace flixel::graphics::tile
