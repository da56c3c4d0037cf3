#pragma once
// A batch of textured triangles: camera-local vertices, texture coordinates
// per vertex, three indices per triangle, and alpha and tint per index
// (triangle corner). It can also take quads (two triangles each). A whole
// `addTriangles` call is culled against the camera's view at once.

#include <vector>

#include "flixel/graphics/tile/FlxDrawBaseItem.h"
#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "flixel/math/FlxPoint.h"

namespace flixel::math {
class FlxRect;
}

namespace flixel::graphics::tile {


class FlxDrawTrianglesItem : public FlxDrawBaseItem {
  RUNTIME_OBJECT(FlxDrawTrianglesItem)
 public:
  static constexpr int32_t INDICES_PER_QUAD = 6;
  // Scratch defaults of `addTriangles`.
  static math::FlxPoint point;
  static runtime::Ref<math::FlxRect> rect;

  FlxDrawTrianglesItem() { type = FlxDrawItemType::TRIANGLES; }
  void construct();

  void reset() override;
  void dispose() override;
  // Nothing without a triangle. A batch whose graphic was destroyed and
  // that has no shader of its own is skipped with a warning.
  void render(FlxCamera* camera) override;
  void addQuad(frames::FlxFrame* frame, const platform::geom::Matrix& matrix,
               const platform::geom::ColorTransform* transform = nullptr) override;
  // Appends a mesh offset by `position`, unless its bounding box does not
  // overlap `cameraBounds` (strictly). Indices are checked against this
  // call's own vertices: a call with an index out of range adds nothing and
  // warns. `colors` only matter to the camera's choice of batch.
  void addTriangles(const std::vector<double>& vertices, const std::vector<int32_t>& indices,
                    const std::vector<double>& uvtData, const std::vector<int32_t>* colors = nullptr,
                    math::FlxPoint position = nullptr, math::FlxRect* cameraBounds = nullptr,
                    const platform::geom::ColorTransform* transform = nullptr);
  int32_t get_numVertices() const override { return int32_t(vertices.size() / 2); }
  int32_t get_numTriangles() const override { return int32_t(indices.size() / 3); }

  static math::FlxRect* inflateBounds(math::FlxRect* bounds, double x, double y);

  runtime::Ref<FlxGraphicsShader> shader;
  std::vector<float> alphas;
  std::vector<float> colorMultipliers;
  std::vector<float> colorOffsets;
  std::vector<float> vertices;
  std::vector<int32_t> indices;
  std::vector<float> uvtData;
  std::vector<int32_t> colors;
  int32_t verticesPosition = 0;
  int32_t indicesPosition = 0;
  int32_t colorsPosition = 0;
  runtime::Ref<math::FlxRect> bounds;

 private:
  void addCornerTints(size_t count, const platform::geom::ColorTransform* transform);
};

}  // namespace flixel::graphics::tile
