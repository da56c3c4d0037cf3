/*
 * Gathers meshes and quads into one indexed triangle batch and passes it to the camera's canvas.
 * Positions and texture coordinates are stored per vertex, but alphas and tints per index, so the
 * two groups of lists differ in length. Each addition rebases its indices by the number of
 * vertices already held, which must be read before new ones are appended. A mesh is validated
 * first, then its vertices are appended while its bounding box is measured, and they are cut off
 * again if the box misses the view.
 */
#include "flixel/graphics/tile/FlxDrawTrianglesItem.h"

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"

namespace flixel::graphics::tile {

math::FlxPoint FlxDrawTrianglesItem::point;
runtime::Ref<math::FlxRect> FlxDrawTrianglesItem::rect;

namespace {

void warn(const std::string& text) {
  if (FlxG::log) FlxG::log->warn(runtime::Dynamic(text));
}

}  // namespace

void FlxDrawTrianglesItem::construct() { bounds = math::FlxRect::get(); }

void FlxDrawTrianglesItem::reset() {
  FlxDrawBaseItem::reset();
  vertices.clear();
  indices.clear();
  uvtData.clear();
  verticesPosition = 0;
  indicesPosition = 0;
  alphas.clear();
  colorMultipliers.clear();
  colorOffsets.clear();
}

void FlxDrawTrianglesItem::dispose() {
  FlxDrawBaseItem::dispose();
  std::vector<float>().swap(vertices);
  std::vector<int32_t>().swap(indices);
  std::vector<float>().swap(uvtData);
  std::vector<float>().swap(alphas);
  std::vector<float>().swap(colorMultipliers);
  std::vector<float>().swap(colorOffsets);
  // The rectangle taken in construct() goes back through put() before the reference is dropped;
  // addTriangles() fetches a new one if the item is used again.
  if (bounds) bounds->put();
  bounds = nullptr;
  shader = nullptr;
}

// `count` is a number of indices, not vertices: each triangle corner gets one alpha and, in a
// tinted batch, four multipliers and four offsets, even where corners share a vertex.
void FlxDrawTrianglesItem::addCornerTints(size_t count, const platform::geom::ColorTransform* transform) {
  const float a = transform ? float(transform->alphaMultiplier) : 1.f;
  alphas.insert(alphas.end(), count, a);
  if (!get_tinted()) return;
  for (size_t i = 0; i < count; ++i) {
    if (transform) {
      colorMultipliers.insert(colorMultipliers.end(), {float(transform->redMultiplier),
                                                       float(transform->greenMultiplier),
                                                       float(transform->blueMultiplier), 1.f});
      colorOffsets.insert(colorOffsets.end(), {float(transform->redOffset), float(transform->greenOffset),
                                               float(transform->blueOffset), float(transform->alphaOffset)});
    } else {
      colorMultipliers.insert(colorMultipliers.end(), {1.f, 1.f, 1.f, 1.f});
      colorOffsets.insert(colorOffsets.end(), {0.f, 0.f, 0.f, 0.f});
    }
  }
}

void FlxDrawTrianglesItem::addQuad(frames::FlxFrame* frame, const platform::geom::Matrix& matrix,
                                   const platform::geom::ColorTransform* transform) {
  // Read before the corners are appended, so it is the index of this quad's first vertex.
  const int32_t n = get_numVertices();
  const double w = frame && frame->frame ? frame->frame->width : 0;
  const double h = frame && frame->frame ? frame->frame->height : 0;
  // Corner order is top left, top right, bottom left, bottom right; the texture coordinates and
  // indices below rely on it.
  const double corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
  for (const auto& c : corners) {
    vertices.push_back(float(matrix.a * c[0] + matrix.c * c[1] + matrix.tx));
    vertices.push_back(float(matrix.b * c[0] + matrix.d * c[1] + matrix.ty));
  }
  const math::FlxRect* uv = frame ? frame->uv.get() : nullptr;
  // The `width` and `height` of `uv` are used directly as the right and bottom texture
  // coordinates, not as sizes to add to `x` and `y`.
  const float l = uv ? float(uv->x) : 0, t = uv ? float(uv->y) : 0;
  const float r = uv ? float(uv->width) : 0, b = uv ? float(uv->height) : 0;
  uvtData.insert(uvtData.end(), {l, t, r, t, l, b, r, b});
  // Two triangles share the diagonal from top right to bottom left. With 4 vertices already in the
  // batch, n is 4 and the indices are 4, 5, 6 and 5, 6, 7.
  indices.insert(indices.end(), {n, n + 1, n + 2, n + 1, n + 2, n + 3});
  addCornerTints(INDICES_PER_QUAD, transform);
  // Counts floats, not vertices: four corners of two coordinates each.
  verticesPosition += 8;
  indicesPosition += INDICES_PER_QUAD;
}

void FlxDrawTrianglesItem::addTriangles(const std::vector<double>& newVertices,
                                        const std::vector<int32_t>& newIndices,
                                        const std::vector<double>& newUvs, const std::vector<int32_t>*,
                                        math::FlxPoint position, math::FlxRect* cameraBounds,
                                        const platform::geom::ColorTransform* transform) {
  const double px = position ? position->x : 0;
  const double py = position ? position->y : 0;
  // The coordinates are copied out first because the point may be reused once released. Releasing
  // it here covers every return below.
  if (position) position->putWeak();
  // An odd trailing coordinate is ignored: 7 values make 3 vertices.
  const size_t pairs = newVertices.size() / 2;
  // Checked once per call, so that a bad mesh never reaches the device.
  for (int32_t index : newIndices) {
    if (index < 0 || size_t(index) >= pairs) {
      warn("FlxDrawTrianglesItem.addTriangles(): index " + std::to_string(index) + " is out of range for " +
           std::to_string(pairs) + " vertices; the triangles are not drawn.");
      // Every way out must release the camera rectangle once, as the early returns do here and
      // below and the normal path does after copying its fields.
      if (cameraBounds) cameraBounds->putWeak();
      return;
    }
  }
  // Reached only when there are no indices either, since any index is out of range for zero
  // vertices and has already caused a warning.
  if (pairs == 0) {
    if (cameraBounds) cameraBounds->putWeak();
    return;
  }
  double boundsX = 0, boundsY = 0, boundsW = 0, boundsH = 0;
  if (cameraBounds) {
    boundsX = cameraBounds->x, boundsY = cameraBounds->y;
    boundsW = cameraBounds->width, boundsH = cameraBounds->height;
    cameraBounds->putWeak();
  } else {
    boundsW = FlxG::width, boundsH = FlxG::height;
  }
  if (!bounds) bounds = math::FlxRect::get();
  // Remembers where this mesh begins so that a culled one can be cut off again.
  const size_t start = vertices.size();
  const int32_t n = get_numVertices();
  for (size_t i = 0; i + 1 < newVertices.size(); i += 2) {
    const double x = px + newVertices[i], y = py + newVertices[i + 1];
    vertices.push_back(float(x));
    vertices.push_back(float(y));
    // The first vertex restarts the box at zero size, so `bounds` describes this call's mesh alone
    // and not the whole batch.
    if (i == 0)
      bounds->set(x, y, 0, 0);
    else
      inflateBounds(bounds.get(), x, y);
  }
  // Edges that merely touch do not count: with a view from 0 to 640, a mesh whose box starts at x
  // = 640 fails 640 > 640 and is dropped.
  const bool overlaps = boundsX + boundsW > bounds->x && bounds->x + bounds->width > boundsX &&
                        boundsY + boundsH > bounds->y && bounds->y + bounds->height > boundsY;
  if (!overlaps) {
    // Only `vertices` has grown so far, so shortening it undoes the whole call. Anything appended
    // to another list before this test would need undoing too.
    vertices.resize(start);
    return;
  }
  // Exactly two coordinates per vertex are appended: missing ones become 0 and surplus ones are
  // ignored, which keeps `uvtData` in step with `vertices`.
  for (size_t j = 0; j < pairs * 2; ++j) uvtData.push_back(j < newUvs.size() ? float(newUvs[j]) : 0.f);
  // Mesh indices count from the mesh's own first vertex; with 4 vertices already in the batch,
  // index 2 becomes 6.
  for (int32_t index : newIndices) indices.push_back(index + n);
  verticesPosition += int32_t(pairs * 2);
  indicesPosition += int32_t(newIndices.size());
  addCornerTints(newIndices.size(), transform);
}

// Grows the box in place just enough to hold the point. On the left and top the size must grow
// before the edge moves, so the opposite edge stays put: x = 10, width = 5 and a point at 4 give
// width 11 and x = 4, with the right edge still at 15.
math::FlxRect* FlxDrawTrianglesItem::inflateBounds(math::FlxRect* b, double x, double y) {
  if (x < b->x) {
    b->width += b->x - x;
    b->x = x;
  }
  if (y < b->y) {
    b->height += b->y - y;
    b->y = y;
  }
  if (x > b->x + b->width) b->width = x - b->x;
  if (y > b->y + b->height) b->height = y - b->y;
  return b;
}

void FlxDrawTrianglesItem::render(FlxCamera* camera) {
  // Fewer than three indices make no triangle, as the count is an integer division by 3.
  if (get_numTriangles() < 1) return;
  if (!shader && (!graphics || graphics->get_isDestroyed())) {
    warn("FlxDrawTrianglesItem.render(): the graphic of this batch was destroyed; it is not drawn.");
    return;
  }
  if (camera && camera->canvas) camera->canvas->drawTriangles(*this, camera->antialiasing || antialiasing);
  FlxDrawBaseItem::render(camera);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxDrawTrianglesItem>("flixel.graphics.tile.FlxDrawTrianglesItem",
                                              "flixel.graphics.tile.FlxDrawBaseItem")
      .constructor<>()
      .staticField("INDICES_PER_QUAD", &FlxDrawTrianglesItem::INDICES_PER_QUAD)
      .field("shader", &FlxDrawTrianglesItem::shader)
      .field("verticesPosition", &FlxDrawTrianglesItem::verticesPosition)
      .field("indicesPosition", &FlxDrawTrianglesItem::indicesPosition)
      .field("colorsPosition", &FlxDrawTrianglesItem::colorsPosition)
      .field("bounds", &FlxDrawTrianglesItem::bounds);
}

}  // namespace flixel::graphics::tile
