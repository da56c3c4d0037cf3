#pragma once
// Linear colour gradients rendered through the platform's vector drawing:
// as a gradient description, a column of colours, a new bitmap, or laid
// over an existing bitmap. Colours are spread evenly; `chunkSize` > 1 gives
// bands that many rows tall; also as a new sprite or stamped on one.

#include <cstdint>
#include <vector>

#include "flixel/util/FlxColor.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "runtime/Object.h"

namespace flixel {
class FlxSprite;
}

namespace flixel::util {

struct GradientFillData {
  platform::geom::Matrix matrix;
  std::vector<double> alpha;
  std::vector<int32_t> ratio;
};

class FlxGradient : public runtime::Object {
  RUNTIME_OBJECT(FlxGradient)
 public:
  using BitmapData = platform::display::BitmapData;
  using Colors = std::vector<FlxColor>;

  static GradientFillData createGradientMatrix(int32_t width, int32_t height, const Colors& colors,
                                               uint32_t chunkSize = 1, int32_t rotation = 90);
  static std::vector<FlxColor> createGradientArray(int32_t width, int32_t height, const Colors& colors,
                                                   uint32_t chunkSize = 1, int32_t rotation = 90,
                                                   bool interpolate = true);
  // A chunk size of 0 is taken as 1, with a warning.
  static runtime::Ref<BitmapData> createGradientBitmapData(uint32_t width, uint32_t height,
                                                           const Colors& colors, uint32_t chunkSize = 1,
                                                           int32_t rotation = 90, bool interpolate = true);
  static runtime::Ref<FlxSprite> createGradientFlxSprite(uint32_t width, uint32_t height, const Colors& colors,
                                                         uint32_t chunkSize = 1, int32_t rotation = 90,
                                                         bool interpolate = true);
  // The area is cut to the sprite's size (not its bitmap's).
  static FlxSprite* overlayGradientOnFlxSprite(FlxSprite* dest, int32_t width, int32_t height,
                                               const Colors& colors, int32_t destX = 0, int32_t destY = 0,
                                               uint32_t chunkSize = 1, int32_t rotation = 90,
                                               bool interpolate = true);
  static runtime::Ref<BitmapData> overlayGradientOnBitmapData(
      const runtime::Ref<BitmapData>& dest, int32_t width, int32_t height, const Colors& colors,
      int32_t destX = 0, int32_t destY = 0, uint32_t chunkSize = 1, int32_t rotation = 90,
      bool interpolate = true);
};

}  // namespace flixel::util
