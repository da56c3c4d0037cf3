#pragma once
// The pixel-perfect overlap test of two sprites (rotation and scale
// honoured), where a line segment enters and leaves a rectangle (tilemap
// ray casts), and a ring of wall blocks around or inside a camera.
// Scratch objects are shared statics: nothing here is re-entrant.

#include <cstdint>

#include "flixel/math/FlxPoint.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"

namespace flixel {
class FlxCamera;
class FlxSprite;
}  // namespace flixel
namespace flixel::group {
class FlxTypedGroup;
}

namespace flixel::math {
class FlxMatrix;
class FlxRect;
}  // namespace flixel::math

namespace flixel::util {

class FlxCollision : public runtime::Object {
  RUNTIME_OBJECT(FlxCollision)
 public:
  using BitmapData = platform::display::BitmapData;

  static math::FlxPoint pointA, pointB, centerA, centerB;
  static runtime::Ref<math::FlxMatrix> matrixA, matrixB, testMatrix;
  static runtime::Ref<math::FlxRect> boundsA, boundsB, intersect;
  static platform::geom::Rectangle flashRect;

  // True when some pixel of `a` and the pixel of `b` at the same screen
  // position both have alpha >= `alphaTolerance`. A frame bitmap smaller
  // than its sprite's screen bounds counts as transparent beyond its edge.
  static bool pixelPerfectCheck(FlxSprite* contact, FlxSprite* target, int32_t alphaTolerance = 1,
                                FlxCamera* camera = nullptr);
  // Walls left, right, top, bottom, of `thickness` pixels, immovable.
  static runtime::Ref<group::FlxTypedGroup> createCameraWall(FlxCamera* camera, bool placeOutside = true,
                                                      int32_t thickness = 0, bool adjustWorldBounds = false);

  // Null when the segment misses. Weak arguments go back to their pools.
  static math::FlxPoint calcRectEntry(math::FlxRect* rect, math::FlxPoint start, math::FlxPoint end,
                                      math::FlxPoint result = {});
  static math::FlxPoint calcRectExit(math::FlxRect* rect, math::FlxPoint start, math::FlxPoint end,
                                     math::FlxPoint result = {});

  // True when, at some position of the equally sized areas `areaA` of `a`
  // and `areaB` of `b`, both alphas reach `tolerance`; even positions are
  // read first. Pixels outside a bitmap count as alpha 0.
  static bool overlapPixels(const BitmapData& a, const platform::geom::Rectangle& areaA, const BitmapData& b,
                            const platform::geom::Rectangle& areaB, int32_t tolerance = 1);
};

}  // namespace flixel::util
