/*
 * Draws a triangle mesh through each visible camera, reusing the sprite's graphic, tint, blend and
 * shader but replacing its draw step.
 */
#include "flixel/FlxStrip.h"

#include "flixel/FlxCamera.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/FlxGraphicsShader.h"
#include "runtime/Bind.h"

namespace flixel {

void FlxStrip::construct(double x, double y, const runtime::Dynamic& simpleGraphic) {
  FlxSprite::construct(x, y, simpleGraphic);
}

void FlxStrip::destroy() {
  // Swapping with an empty temporary releases the vector's memory at once; clear would keep its
  // capacity.
  std::vector<double>().swap(vertices);
  std::vector<int32_t>().swap(indices);
  std::vector<double>().swap(uvtData);
  std::vector<int32_t>().swap(colors);
  FlxSprite::destroy();
}

void FlxStrip::draw() {
  if (alpha == 0 || !graphic || vertices.empty()) return;
  const CameraList* cameras = getCamerasLegacy();
  if (!cameras) return;
  for (const runtime::Ref<FlxCamera>& camera : *cameras) {
    if (!camera || !camera->visible || !camera->exists) continue;
    getScreenPosition(_point, camera.get());
    // _point is scratch space rewritten for each camera. The offset is subtracted as for a sprite:
    // screen x 100 with offset 10 puts the mesh's local zero at 90.
    _point->set(_point->x - offset->x, _point->y - offset->y);
    camera->drawTriangles(graphic.get(), vertices, indices, uvtData, &colors, _point, blend, repeat,
                          antialiasing, &colorTransform, shader.get());
  }
}

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  // The mesh arrays are plain fields, so changes to them show at the next draw.
  runtime::ClassBuilder<FlxStrip>("flixel.FlxStrip", "flixel.FlxSprite")
      .constructor<double, double, Dynamic>({Dynamic(0), Dynamic(0), Dynamic()})
      .field("vertices", &FlxStrip::vertices)
      .field("indices", &FlxStrip::indices)
      .field("uvtData", &FlxStrip::uvtData)
      .field("colors", &FlxStrip::colors)
      .field("repeat", &FlxStrip::repeat);
}

}  // namespace flixel
