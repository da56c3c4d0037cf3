#pragma once
// Pixel-level helpers over platform bitmaps: per-channel merging, comparing,
// memory estimates, colour replacement, re-laying a frame sheet with spacing
// and extruded borders (against texture bleeding), and baking a sheet of
// rotated copies of a brush. Reads outside a bitmap count as 0.

#include <cstdint>
#include <optional>
#include <vector>

#include "flixel/math/FlxPoint.h"
#include "flixel/util/FlxColor.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace flixel::math {
class FlxMatrix;
class FlxRect;
}  // namespace flixel::math

namespace flixel::util {

class FlxBitmapDataUtil : public runtime::Object {
  RUNTIME_OBJECT(FlxBitmapDataUtil)
 public:
  using BitmapData = platform::display::BitmapData;

  // Scratch transform of `generateRotations`.
  static runtime::Ref<math::FlxMatrix> matrix;

  // Clips `sourceRect` and `destPoint` in place, then blends channel by
  // channel with multipliers 0 (destination) .. 256 (source).
  static void merge(const BitmapData& sourceBitmapData, platform::geom::Rectangle& sourceRect,
                    BitmapData& destBitmapData, platform::geom::Point& destPoint, int32_t redMultiplier,
                    int32_t greenMultiplier, int32_t blueMultiplier, int32_t alphaMultiplier);
  static int32_t mergeColorComponent(int32_t source, int32_t dest, int32_t multiplier);
  // 0 when equal, -3 / -4 for differing widths / heights, else a new
  // bitmap of the differences.
  static runtime::Dynamic compare(const runtime::Ref<BitmapData>& bitmap1,
                                  const runtime::Ref<BitmapData>& bitmap2);
  static int32_t getDiff(int32_t value1, int32_t value2);
  static double getMemorySize(const BitmapData& bitmap);
  // Null when nothing matched and positions were not asked for; a non-null
  // result means the bitmap changed (or holds the replaced positions).
  static std::optional<std::vector<math::FlxPoint>> replaceColor(BitmapData& bitmapData, FlxColor color,
                                                                 FlxColor newColor, bool fetchPositions = false,
                                                                 math::FlxRect* rect = nullptr);
  // Always a new bitmap; a frame size of 0 gives a copy, with a warning.
  static runtime::Ref<BitmapData> addSpacesAndBorders(const BitmapData& bitmap, math::FlxPoint frameSize = {},
                                                      math::FlxPoint spacing = {}, math::FlxPoint border = {},
                                                      math::FlxRect* region = nullptr);
  static BitmapData& copyBorderPixels(BitmapData& bitmap, int32_t frameWidth, int32_t frameHeight,
                                      int32_t spaceX, int32_t spaceY, int32_t borderX, int32_t borderY,
                                      int32_t horizontalFrames, int32_t verticalFrames);
  // Always a new bitmap; fewer than 1 rotation gives a copy, with a warning.
  static runtime::Ref<BitmapData> generateRotations(const BitmapData& brush, int32_t rotations = 16,
                                                    bool smoothing = false, bool enlargeCells = false);
};

}  // namespace flixel::util
