/*
 * Gathers quads into flat parallel lists that a canvas later draws in one call. Each added quad
 * appends 4 rectangle floats, 6 matrix floats and 4 alphas, plus 16 multipliers and 16 offsets
 * when the batch is tinted, so position alone ties the lists together. Rendering only hands the
 * item to the camera's canvas, which reads the lists later, so they must not change in between.
 */
#include "flixel/graphics/tile/FlxDrawQuadsItem.h"

#include "flixel/FlxCamera.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/math/FlxRect.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::graphics::tile {

void FlxDrawQuadsItem::reset() {
  FlxDrawBaseItem::reset();
  rects.clear();
  transforms.clear();
  alphas.clear();
  colorMultipliers.clear();
  colorOffsets.clear();
}

void FlxDrawQuadsItem::dispose() {
  FlxDrawBaseItem::dispose();
  // Swapping with an empty temporary gives the storage back, where the clear() calls in reset()
  // keep it for the next frame.
  std::vector<float>().swap(rects);
  std::vector<float>().swap(transforms);
  std::vector<float>().swap(alphas);
  std::vector<float>().swap(colorMultipliers);
  std::vector<float>().swap(colorOffsets);
  shader = nullptr;
}

void FlxDrawQuadsItem::addQuad(frames::FlxFrame* frame, const platform::geom::Matrix& matrix,
                               const platform::geom::ColorTransform* transform) {
  const math::FlxRect* r = frame ? frame->frame.get() : nullptr;
  if (r) {
    rects.insert(rects.end(), {float(r->x), float(r->y), float(r->width), float(r->height)});
  } else {
    // A quad without a frame or rectangle still takes a zero-sized entry; skipping it would pair
    // every later rectangle with the wrong matrix and alphas.
    rects.insert(rects.end(), {0.f, 0.f, 0.f, 0.f});
  }
  transforms.insert(transforms.end(), {float(matrix.a), float(matrix.b), float(matrix.c), float(matrix.d),
                                       float(matrix.tx), float(matrix.ty)});
  const float a = transform ? float(transform->alphaMultiplier) : 1.f;
  alphas.insert(alphas.end(), {a, a, a, a});
  // The canvas asks get_tinted() again when it draws and then passes on the colour lists whole, so
  // the answer must stay the same from a batch's first quad to its drawing.
  if (!get_tinted()) return;
  for (int i = 0; i < VERTICES_PER_QUAD; ++i) {
    if (transform) {
      // The fourth multiplier stays 1 because the transform's alpha multiplier already went into
      // `alphas`; putting it here as well would apply it twice.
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

void FlxDrawQuadsItem::render(FlxCamera* camera) {
  if (rects.empty()) return;
  if (!shader && (!graphics || graphics->get_isDestroyed()))
    throw runtime::Error("Attempted to render an invalid FlxDrawItem, did you destroy a cached sprite?");
  // Smoothing is on if either the camera or the batch asks for it.
  if (camera && camera->canvas) camera->canvas->drawQuads(*this, camera->antialiasing || antialiasing);
  FlxDrawBaseItem::render(camera);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxDrawQuadsItem>("flixel.graphics.tile.FlxDrawQuadsItem",
                                          "flixel.graphics.tile.FlxDrawBaseItem")
      .constructor<>()
      .staticField("VERTICES_PER_QUAD", &FlxDrawQuadsItem::VERTICES_PER_QUAD)
      .field("shader", &FlxDrawQuadsItem::shader);
}

}  // namespace flixel::graphics::tile
